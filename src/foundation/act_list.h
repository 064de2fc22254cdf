#pragma once
// The child list shared by the composite actions. Adding a child makes it report its finish to this
// list (replacing its earlier callback); the list may only change while the composite is not playing.
#include <memory>
#include <vector>

#include "src/foundation/act.h"

namespace game::foundation {

class ActList : public Act {
public:
    void AddChildAct(const ActPtr& act);
    void AddChildAct(const std::vector<ActPtr>& actList);
    void RemoveChildAct(const ActPtr& act);
    void RemoveChildAct(const std::vector<ActPtr>& listAct);

    virtual void OnChildActFinishCallBack(const ActPtr& act);

    std::vector<ActPtr> m_childAct;
    bool m_playing = false;

protected:
    bool IsChild(const ActPtr& act) const;
};

}  // namespace game::foundation
