#pragma once
// An ad prompt that starts at fromPos with a position tween towards toPos, held still until something
// plays it. Its ad button does nothing yet.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/position_tween.h"
#include "engine/ui/button.h"
#include "src/ui/base_panel_ui.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class MessageAdsTweenUI : public BasePanelUI {
public:
    engine::core::Vec3 fromPos;
    engine::core::Vec3 toPos;
    engine::core::Ref<engine::ui::Button> adsBtn;
    engine::core::Ref<engine::tween::PositionTween> tweenPosition;

    void Init() override;
    void BtnEvent() override;
    void OnAdsBtnClick();

    static void describe(engine::core::ComponentTypes& types);
};

}  // namespace game::ui
