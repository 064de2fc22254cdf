/*
 * Compares the number of finished children with the number held, and finishes when the first
 * reaches the second. Reports and Stop both fill m_finishChildAct, a child going in once; Play
 * empties it so the group can run again.
 */
#include "src/foundation/act_parallel.h"

#include <algorithm>

#include "engine/log/log.h"

namespace game::foundation {

void ActParallel::Play() {
    if (m_playing) {
        engine::log::error("行为正在播放中");
        return;
    }
    if (m_childAct.empty()) engine::log::error("该行为没有子行为节点");
    m_finishChildAct.clear();
    Act::Play();
    for (const ActPtr& child : m_childAct) child->BeginPlay();
    m_playing = true;
}

bool ActParallel::HasFinished(const ActPtr& act) const {
    return std::find(m_finishChildAct.begin(), m_finishChildAct.end(), act) != m_finishChildAct.end();
}

void ActParallel::OnChildActFinishCallBack(const ActPtr& act) {
    // With 3 children, a repeated report from the first leaves the count at 1.
    if (!act || HasFinished(act)) return;
    m_finishChildAct.push_back(act);
    if (IsAllFinish()) Finish();
}

bool ActParallel::IsAllFinish() const {
    return m_finishChildAct.size() >= m_childAct.size();
}

void ActParallel::Stop() {
    Act::Stop();
    for (const ActPtr& child : m_childAct) {
        if (HasFinished(child)) continue;
        child->Stop();
        // Recorded as finished, so a report that arrives after the stop is ignored and cannot
        // trigger Finish.
        m_finishChildAct.push_back(child);
    }
    m_playing = false;
}

void ActParallel::Finish() {
    ActPtr keepAlive = weak_from_this().lock();  // the report may drop the last owner
    Act::Finish();
    m_playing = false;
}

void ActParallel::Release() {
    Act::Release();
    std::vector<ActPtr> children = std::move(m_childAct);
    m_childAct.clear();
    for (const ActPtr& child : children) child->Release();
    m_finishChildAct.clear();
    m_playing = false;
}

}  // namespace game::foundation
