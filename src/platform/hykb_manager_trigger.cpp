/*
 * Decides from the running app's channel whether HYKBManager starts its checks or only hides its
 * UI root. If either singleton is absent when this runs, it does neither.
 */
#include "src/platform/hykb_manager_trigger.h"

#include "engine/core/component_types.h"
#include "src/core/main.h"
#include "src/platform/hykb_manager.h"

namespace game::platform {

void HYKBManagerTrigger::beforeFirstFrame() {
    core::Main* app = core::Main::Instance();
    HYKBManager* manager = HYKBManager::Instance();
    if (!app || !manager) return;
    if (app->channelType == core::EChannelType::GooglePlay ||
        app->channelType == core::EChannelType::AppleStore)
        manager->HideHYKBUIRoot();
    else
        manager->Init();
}

void HYKBManagerTrigger::describe(engine::core::ComponentTypes& types) {
    types.add<HYKBManagerTrigger>("HYKBManagerTrigger");
}

}  // namespace game::platform
