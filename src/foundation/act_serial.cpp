#include "src/foundation/act_serial.h"

namespace game::foundation {

void ActSerial::Play() {
    if (m_playing) return;
    ActPtr keepAlive = weak_from_this().lock();  // an empty serial reports inside PlayNextAct
    m_curIndex = 0;
    PlayNextAct();
    m_playing = true;
    Act::Play();
}

void ActSerial::PlayNextAct() {
    if (m_curIndex < ChildCount()) m_childAct[static_cast<size_t>(m_curIndex)]->BeginPlay();
    if (IsAllFinish()) Finish();
}

bool ActSerial::IsAllFinish() const {
    return m_curIndex >= ChildCount();
}

void ActSerial::OnChildActFinishCallBack(const ActPtr&) {
    ++m_curIndex;
    PlayNextAct();
}

void ActSerial::Stop() {
    Act::Stop();
    for (int i = m_curIndex; i < ChildCount(); ++i) m_childAct[static_cast<size_t>(i)]->Stop();
    m_playing = false;
    m_curIndex = ChildCount();
}

void ActSerial::Finish() {
    ActPtr keepAlive = weak_from_this().lock();  // the report may drop the last owner
    Act::Finish();
    m_playing = false;
}

void ActSerial::Release() {
    Act::Release();
    m_playing = false;
    // Moved out first: a child's release must not see the list it is being released from change.
    std::vector<ActPtr> children = std::move(m_childAct);
    m_childAct.clear();
    for (const ActPtr& child : children) child->Release();
}

}  // namespace game::foundation
