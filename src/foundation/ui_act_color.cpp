/*
 * Tints a widget with a fresh tween per Play, holding a reference to the latest one so that Stop
 * and Release can act on it.
 */
#include "src/foundation/ui_act_color.h"

namespace game::foundation {

UIActColor::UIActColor(engine::ui::RectTransform* rectTransform, engine::core::Colour startColor,
                       engine::core::Colour endColor, float duration)
    : m_rectTransform(rectTransform), m_startColor(startColor), m_endColor(endColor), m_duration(duration) {}

void UIActColor::Play() {
    Act::Play();
    auto* tween = AddTween<engine::tween::ColourTween>(m_rectTransform, m_duration);
    m_tweenColor = tween;
    if (!tween) return;
    tween->setFrom(m_startColor);
    tween->setTo(m_endColor);
    // The listener goes on before the tween starts, so that even a finish raised at once is heard.
    tween->finished().add(FinishListener());
    tween->playForward();
}

void UIActColor::Stop() {
    if (auto* tween = m_tweenColor.get()) tween->setEnabled(false);
    Act::Stop();
}

void UIActColor::Release() {
    Act::Release();
    if (auto* tween = m_tweenColor.get()) tween->destroy();
    m_rectTransform.reset();
}

}  // namespace game::foundation
