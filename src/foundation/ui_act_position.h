#pragma once
// Moves a widget's local position from a start position to an end position.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/position_tween.h"
#include "engine/ui/rect_transform.h"
#include "src/foundation/ui_act.h"

namespace game::foundation {

class UIActPosition : public UIAct {
public:
    UIActPosition(engine::ui::RectTransform* rectTransform, engine::core::Vec3 startPosition,
                  engine::core::Vec3 endPosition, float duration);

    void Play() override;
    void Stop() override;
    void Release() override;

    // The tween of the last Play; null before the first and once it is destroyed.
    engine::tween::PositionTween* TweenPosition() const { return m_tweenPosition.get(); }

private:
    engine::core::Ref<engine::ui::RectTransform> m_rectTransform;
    engine::core::Vec3 m_startPosition;
    engine::core::Vec3 m_endPosition;
    float m_duration;
    engine::core::Ref<engine::tween::PositionTween> m_tweenPosition;
};

}  // namespace game::foundation
