/*
 * Schedules LoadGameScene once, logoDurTime seconds after the component starts, and also registers
 * it as a named method, so it can be reached by name as well as by the timer.
 */
#include "src/core/logo_panel.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"

namespace game::core {

void LogoPanel::beforeFirstFrame() {
    callAfter(logoDurTime, &LogoPanel::LoadGameScene);
}

void LogoPanel::LoadGameScene() {
    engine()->loadScene(NextScene);
}

void LogoPanel::describe(engine::core::ComponentTypes& types) {
    types.add<LogoPanel>("LogoPanel")
        .field("logoDurTime", &LogoPanel::logoDurTime)
        .field("NextScene", &LogoPanel::NextScene)
        .method("LoadGameScene", &LogoPanel::LoadGameScene);
}

}  // namespace game::core
