#pragma once
// Starts all its children together (each after its own delay) and reports its finish once every
// child has reported (or been stopped). Without children it logs an error, plays on and never
// finishes.
#include <vector>

#include "src/foundation/act_list.h"

namespace game::foundation {

class ActParallel : public ActList {
public:
    void Play() override;
    void OnChildActFinishCallBack(const ActPtr& act) override;
    bool IsAllFinish() const;
    void Stop() override;
    void Finish() override;
    void Release() override;

    size_t FinishedChildCount() const { return m_finishChildAct.size(); }

private:
    bool HasFinished(const ActPtr& act) const;

    std::vector<ActPtr> m_finishChildAct;
};

}  // namespace game::foundation
