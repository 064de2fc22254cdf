/*
 * Passes one registry through the static describe() of each component type in this group. Each
 * type names its own fields and methods, so a change to a type's description is made in that type
 * and not here.
 */
#include "src/ui/dialog_components.h"

#include "engine/core/component_types.h"
#include "src/foundation/background_fitter.h"
#include "src/foundation/game_camera.h"
#include "src/foundation/orthographic_camera.h"
#include "src/foundation/ugui_image_shadow.h"
#include "src/foundation/ui_canvas_scaler.h"
#include "src/ui/ads_panel.h"
#include "src/ui/curue_item.h"
#include "src/ui/curue_panel.h"
#include "src/ui/message_ads_tween_ui.h"
#include "src/ui/message_ads_ui.h"
#include "src/ui/message_box_ui.h"
#include "src/ui/message_tip_ui.h"
#include "src/ui/rate_us_panel.h"
#include "src/ui/ravo_game_item.h"
#include "src/ui/save_problem_tip.h"
#include "src/ui/slide_tween.h"
#include "src/ui/statistics_item.h"
#include "src/ui/statistics_score_item.h"
#include "src/ui/statistics_ui.h"

namespace game::ui {

// A new component type of this group needs its include and a line here, since nothing in this
// function finds types by itself.
void registerDialogComponents(engine::core::ComponentTypes& types) {
    StatisticsUI::describe(types);
    StatisticsItem::describe(types);
    StatisticsScoreItem::describe(types);
    // The chart panel looks for a CurueItem on every copy of its bar template, so the two types
    // belong together.
    CuruePanel::describe(types);
    CurueItem::describe(types);
    MessageBoxUI::describe(types);
    MessageTipUI::describe(types);
    SaveProblemTip::describe(types);
    MessageAdsUI::describe(types);
    MessageAdsTweenUI::describe(types);
    RateUsPanel::describe(types);
    RavoGameItem::describe(types);
    AdsPanel::describe(types);
    SlideTween::describe(types);
    // The remaining types live in the foundation namespace.
    foundation::OrthographicCamera::describe(types);
    foundation::GameCamera::describe(types);
    foundation::UICanvasScaler::describe(types);
    foundation::BackgroundFitter::describe(types);
    foundation::UGuiImageShadow::describe(types);
}

}  // namespace game::ui
