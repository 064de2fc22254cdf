/*
 * Keeps the children in the order they were added and refuses changes while m_playing is set. An
 * added child gets a finish callback that leads to the virtual OnChildActFinishCallBack, where a
 * derived composite decides what comes next. This class only reads m_playing; the composites set
 * and clear it.
 */
#include "src/foundation/act_list.h"

#include <algorithm>

#include "engine/log/log.h"

namespace game::foundation {

bool ActList::IsChild(const ActPtr& act) const {
    return std::find(m_childAct.begin(), m_childAct.end(), act) != m_childAct.end();
}

void ActList::AddChildAct(const ActPtr& act) {
    if (!act) {
        engine::log::error("行为节点为空");
        return;
    }
    if (m_playing) {
        engine::log::error("行为正在播放中，不能新增子节点");
        return;
    }
    // One entry per action: ActParallel counts distinct finished children, so with one listed
    // twice it would wait for 2 and reach only 1.
    if (IsChild(act)) return;
    // A child may outlive this list (removed, or held elsewhere): its report must not reach a list
    // that is gone.
    act->SetFinishCallBack([this, alive = LifeToken()](const ActPtr& finished) {
        if (!alive.expired()) OnChildActFinishCallBack(finished);
    });
    m_childAct.push_back(act);
    engine::log::plain("新增行为节点");
}

void ActList::AddChildAct(const std::vector<ActPtr>& actList) {
    if (actList.empty()) {
        engine::log::error("行为节点列表为空");
        return;
    }
    if (m_playing) {
        engine::log::error("行为正在播放中，不能新增子节点列表");
        return;
    }
    // Entries pass through the single-child checks, so a null one is logged and skipped while the
    // rest are added.
    for (const ActPtr& act : actList) AddChildAct(act);
}

void ActList::RemoveChildAct(const ActPtr& act) {
    if (!act) {
        engine::log::error("要移除的子节点为null");
        return;
    }
    if (m_playing) {
        engine::log::error("行为正在播放，不能移除子节点");
        return;
    }
    std::erase(m_childAct, act);
}

void ActList::RemoveChildAct(const std::vector<ActPtr>& listAct) {
    if (listAct.empty()) {
        engine::log::error("行为节点列表为空");
        return;
    }
    if (m_playing) {
        engine::log::error("行为正在播放中，不能移除子节点列表");
        return;
    }
    for (const ActPtr& act : listAct) RemoveChildAct(act);
}

void ActList::OnChildActFinishCallBack(const ActPtr&) {}

}  // namespace game::foundation
