/*
 * Hands one component registry to the describe function of each UI type listed here, and each type
 * adds its own name and fields to it. Nothing is kept between calls.
 */
#include "src/ui/ui_components.h"

#include "engine/core/component_types.h"
#include "src/ui/base_panel_ui.h"
#include "src/ui/celebration_burst.h"
#include "src/ui/colour_aid_switch.h"
#include "src/ui/gift_code_panel.h"
#include "src/ui/hud_text.h"
#include "src/ui/level_item.h"
#include "src/ui/level_ui.h"
#include "src/ui/localized_label.h"
#include "src/ui/main_ui.h"
#include "src/ui/music_switch.h"
#include "src/ui/music_track.h"
#include "src/ui/play_ui.h"
#include "src/ui/result_ui.h"
#include "src/ui/target_reached_cue.h"
#include "src/ui/time_and_progress.h"
#include "src/ui/ui_ctrl.h"
#include "src/ui/ui_manager.h"
#include "src/ui/video_surface.h"

namespace game::ui {

// A component type takes part through two lines, its header above and its describe call here. The
// names and fields themselves live with each type, so changing a field touches that type's
// describe and not this list.
void registerUiComponents(engine::core::ComponentTypes& types) {
    BasePanelUI::describe(types);
    UIManager::describe(types);
    UICtrl::describe(types);
    MainUI::describe(types);
    LevelUI::describe(types);
    LevelItem::describe(types);
    PlayUI::describe(types);
    ResultUI::describe(types);
    HUDText::describe(types);
    TimeAndProgress::describe(types);
    VideoSurface::describe(types);
    CelebrationBurst::describe(types);
    TargetReachedCue::describe(types);
    MusicSwitch::describe(types);
    ColourAidSwitch::describe(types);
    GiftCodePanel::describe(types);
    MusicTrack::describe(types);
    LocalizedLabel::describe(types);
}

}  // namespace game::ui
