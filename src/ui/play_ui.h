#pragma once
// The play screen over a running level: level number, goal text with the target score, the level
// clock, a button back to the main menu and the time-up overlay. The level flow controller drives it;
// the screen holds no game state of its own.
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/time/timer_service.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/ui/base_panel_ui.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class PlayUI : public BasePanelUI {
public:
    engine::core::Ref<engine::ui::Button> mainUIBtn;
    engine::core::Ref<engine::ui::Text> targetText;
    engine::core::Ref<engine::ui::Text> levelText;
    engine::core::Ref<engine::ui::Image> timeBg;
    engine::core::Ref<engine::ui::Text> timeText;
    engine::core::Ref<engine::core::SceneObject> timeUpRoot;
    engine::core::Ref<engine::ui::RectTransform> timeUpBg;
    engine::core::Ref<engine::ui::Text> timeUpText;

    using BasePanelUI::Show;
    // Also makes the play screen the current screen and fills in the level's number and goal.
    void Show() override;
    void BtnEvent() override;

    // The remaining seconds, rounded to 2 places (ties to even) and written without trailing zeros.
    void UpdateTime(float time);
    // The time background flashes red and fades back to white over 0.5 s.
    void ShowReduceTime();
    // The overlay scales in over 0.3 s.
    void ShowTimeUp();
    // The overlay goes 0.3 s later.
    void HideTimeUp();

    static void describe(engine::core::ComponentTypes& types);

private:
    engine::time::TimerHandle timeUpHide_;

    // Only while the play screen is current: back to the main menu, leaving the level as it is.
    void MainUIBtnPress();
};

}  // namespace game::ui
