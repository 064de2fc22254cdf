/*
 * Passes one registry through the describe function of each listed component, VideoPlayer from the
 * UI included. A type gets its name and scene fields here only through its own call, so a new
 * component needs a line added.
 */
#include "src/platform/platform_components.h"

#include "src/platform/hykb_fcm.h"
#include "src/platform/hykb_manager.h"
#include "src/platform/hykb_manager_trigger.h"
#include "src/platform/join_qq.h"
#include "src/platform/kb_update_panel.h"
#include "src/platform/screen_shot.h"
#include "src/platform/share.h"
#include "src/ui/video_player.h"

namespace game::platform {

void registerPlatformComponents(engine::core::ComponentTypes& types) {
    HYKBManager::describe(types);
    HYKBFcm::describe(types);
    HYKBManagerTrigger::describe(types);
    KBUpdatePanel::describe(types);
    Share::describe(types);
    JoinQQ::describe(types);
    ScreenShot::describe(types);
    game::ui::VideoPlayer::describe(types);
}

}  // namespace game::platform
