#pragma once
// Runs its children one after the other: each child's finish starts the next (after that child's own
// delay); the serial reports its finish once the last child has finished, or at once, inside Play,
// when it has no children.
#include "src/foundation/act_list.h"

namespace game::foundation {

class ActSerial : public ActList {
public:
    void Play() override;
    void PlayNextAct();
    bool IsAllFinish() const;
    void OnChildActFinishCallBack(const ActPtr& act) override;
    void Stop() override;
    void Finish() override;
    void Release() override;

    int CurIndex() const { return m_curIndex; }

private:
    int ChildCount() const { return static_cast<int>(m_childAct.size()); }

    int m_curIndex = 0;
};

}  // namespace game::foundation
