#pragma once
// Changes the colour of a widget's graphic (alpha included) from a start colour to an end colour.
// The graphic is the first tintable component of the widget's scene object (engine/tween/tint_target.h).
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/colour_tween.h"
#include "engine/ui/rect_transform.h"
#include "src/foundation/ui_act.h"

namespace game::foundation {

class UIActColor : public UIAct {
public:
    UIActColor(engine::ui::RectTransform* rectTransform, engine::core::Colour startColor,
               engine::core::Colour endColor, float duration);

    void Play() override;
    void Stop() override;
    void Release() override;

    // The tween of the last Play; null before the first and once it is destroyed.
    engine::tween::ColourTween* TweenColor() const { return m_tweenColor.get(); }

private:
    engine::core::Ref<engine::ui::RectTransform> m_rectTransform;
    engine::core::Colour m_startColor;
    engine::core::Colour m_endColor;
    float m_duration;
    engine::core::Ref<engine::tween::ColourTween> m_tweenColor;
};

}  // namespace game::foundation
