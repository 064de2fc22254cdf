#include "src/platform/platform_components.h"

#include "src/platform/hykb_fcm.h"
#include "src/platform/hykb_manager.h"
#include "src/platform/hykb_manager_trigger.h"
#include "src/platform/kb_update_panel.h"
#include "src/ui/video_player.h"

namespace game::platform {

void registerPlatformComponents(engine::core::ComponentTypes& types) {
    HYKBManager::describe(types);
    HYKBFcm::describe(types);
    HYKBManagerTrigger::describe(types);
    KBUpdatePanel::describe(types);
    game::ui::VideoPlayer::describe(types);
}

}  // namespace game::platform
