/*
 * Moves a widget through a tween added by each Play; Stop and Release reach the latest one through
 * a reference that turns null when it is destroyed.
 */
#include "src/foundation/ui_act_position.h"

namespace game::foundation {

UIActPosition::UIActPosition(engine::ui::RectTransform* rectTransform, engine::core::Vec3 startPosition,
                             engine::core::Vec3 endPosition, float duration)
    : m_rectTransform(rectTransform),
      m_startPosition(startPosition),
      m_endPosition(endPosition),
      m_duration(duration) {}

void UIActPosition::Play() {
    Act::Play();
    auto* tween = AddTween<engine::tween::PositionTween>(m_rectTransform, m_duration);
    m_tweenPosition = tween;
    if (!tween) return;
    tween->setFrom(m_startPosition);
    tween->setTo(m_endPosition);
    tween->finished().add(FinishListener());
    tween->playForward();
}

void UIActPosition::Stop() {
    // Disabling leaves the tween component on the widget's object; Release is what destroys it.
    if (auto* tween = m_tweenPosition.get()) tween->setEnabled(false);
    Act::Stop();
}

void UIActPosition::Release() {
    Act::Release();
    // The tween may already have been destroyed, hence the null test.
    if (auto* tween = m_tweenPosition.get()) tween->destroy();
    m_rectTransform.reset();
}

}  // namespace game::foundation
