#include "src/foundation/act.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace game::foundation {

double Act::ToSeconds(float seconds) {
    return std::round(static_cast<double>(seconds) * 1e6) / 1e6;
}

void Act::BeginPlay() {
    engine::core::Engine* engine = engine::core::Engine::current();
    if (!engine) {
        engine::log::error("no engine is running to start the action");
        return;
    }
    engine::time::TimerService::Options options;
    options.handle = m_timer ? &*m_timer : nullptr;
    options.guard = LifeToken();
    engine->timers().schedule(
        ToSeconds(m_delayTime),
        [this] {
            ActPtr keepAlive = weak_from_this().lock();  // Play may report a finish that drops the last owner
            Play();
        },
        options);
}

void Act::Play() {
    m_finish = false;
    m_release = false;
}

void Act::Stop() {
    if (m_timer && m_timer->isActive()) {
        m_timer->cancel();
        m_timer.reset();
    }
}

void Act::Finish() {
    if (m_finish) return;
    m_finish = true;
    if (!m_finishCallBack) return;
    // A copy: the callback may release this action, which clears m_finishCallBack while it runs.
    OnFinishCallBack callBack = m_finishCallBack;
    callBack(weak_from_this().lock());
}

void Act::Release() {
    if (m_release) return;
    m_release = true;
    m_finishCallBack = nullptr;
    m_timer.reset();  // the pending start, if any, still runs: Release does not cancel it
    m_delayTime = 0;
}

}  // namespace game::foundation
