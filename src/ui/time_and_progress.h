#pragma once
// A self-contained time display with a fade: the same time text and penalty flash as the play screen,
// faded in when shown and out when hidden by its authored alpha tween.
#include "engine/core/ref.h"
#include "engine/tween/alpha_tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class TimeAndProgress : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Image> timeBg;
    engine::core::Ref<engine::ui::Text> timeText;
    engine::core::Ref<engine::tween::AlphaTween> tweenAlpha;

    void UpdateTime(float time);
    void Show(float time);
    void Hide();
    void ShowReduceTime();

    static void describe(engine::core::ComponentTypes& types);
};

}  // namespace game::ui
