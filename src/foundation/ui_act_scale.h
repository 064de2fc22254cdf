#pragma once
// Scales a widget uniformly (all three axes) from a start scale to an end scale.
#include "engine/core/ref.h"
#include "engine/tween/scale_tween.h"
#include "engine/ui/rect_transform.h"
#include "src/foundation/ui_act.h"

namespace game::foundation {

class UIActScale : public UIAct {
public:
    UIActScale(engine::ui::RectTransform* rectTransform, float startScale, float endScale, float duration);

    void Play() override;
    void Stop() override;
    void Release() override;

    // The tween of the last Play; null before the first and once it is destroyed.
    engine::tween::ScaleTween* TweenScale() const { return m_tweenScale.get(); }

private:
    engine::core::Ref<engine::ui::RectTransform> m_rectTransform;
    float m_startScale;
    float m_endScale;
    float m_duration;
    engine::core::Ref<engine::tween::ScaleTween> m_tweenScale;
};

}  // namespace game::foundation
