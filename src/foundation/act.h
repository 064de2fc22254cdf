#pragma once
// An action: something that starts (after an optional delay), runs for a while and reports once that
// it has finished; it can be stopped and released. Composites (ActSerial, ActParallel) build trees of
// actions; the tween actions (UIAct) are their leaves.
//
// Actions are shared objects: make them with std::make_shared. Composites hold their children by
// std::shared_ptr, and a finish report hands over the finished action itself. A pending delayed start
// and a report to a composite never reach an action or composite that is gone: both are guarded by a
// token the action owns.
#include <functional>
#include <memory>
#include <optional>

#include "engine/time/timer_service.h"

namespace game::foundation {

class Act : public std::enable_shared_from_this<Act> {
public:
    using OnFinishCallBack = std::function<void(const std::shared_ptr<Act>& act)>;

    Act() = default;
    virtual ~Act() = default;
    Act(const Act&) = delete;
    Act& operator=(const Act&) = delete;

    void SetDely(float delyTime) { m_delayTime = delyTime; }
    void SetFinishCallBack(OnFinishCallBack callBack) { m_finishCallBack = std::move(callBack); }
    // Asks the timer service to call Play after the delay; never calls Play itself.
    void BeginPlay();

    virtual void Play();
    virtual void Stop();
    virtual void Finish();
    virtual void Release();

    float DelayTime() const { return m_delayTime; }
    bool IsFinished() const { return m_finish; }
    bool IsReleased() const { return m_release; }
    // A delayed start is pending under this action's handle.
    bool IsPending() const { return m_timer && m_timer->isActive(); }

protected:
    // Float seconds taken to the microsecond, so that 0.1f means the 0.1 s the caller wrote and not the
    // float's 0.10000000149 s, which would miss a frame that starts exactly 0.1 s later.
    static double ToSeconds(float seconds);
    // Expires with the action; guards calls that may come after it is gone.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

    OnFinishCallBack m_finishCallBack;
    std::optional<engine::time::TimerHandle> m_timer{std::in_place};
    float m_delayTime = 0;
    bool m_finish = false;
    bool m_release = false;

private:
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

using ActPtr = std::shared_ptr<Act>;

}  // namespace game::foundation
