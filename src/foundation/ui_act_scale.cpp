/*
 * Scales a widget by one factor through a tween added on each Play, which Stop disables and
 * Release destroys.
 */
#include "src/foundation/ui_act_scale.h"

#include <memory>

namespace game::foundation {

UIActScale::UIActScale(engine::ui::RectTransform* rectTransform, float startScale, float endScale,
                       float duration)
    : m_rectTransform(rectTransform), m_startScale(startScale), m_endScale(endScale), m_duration(duration) {}

void UIActScale::Play() {
    Act::Play();
    auto* tween = AddTween<engine::tween::ScaleTween>(m_rectTransform, m_duration);
    m_tweenScale = tween;
    if (!tween) return;
    tween->setFrom(m_startScale);
    tween->setTo(m_endScale);
    // The new event must be in place before the listener is added: a listener added first would
    // stay on the replaced event and miss the finish.
    tween->setFinished(std::make_shared<engine::tween::TweenEvent>());
    tween->finished().add(FinishListener());
    tween->playForward();
}

void UIActScale::Stop() {
    if (auto* tween = m_tweenScale.get()) tween->setEnabled(false);
    Act::Stop();
}

void UIActScale::Release() {
    Act::Release();
    if (auto* tween = m_tweenScale.get()) tween->destroy();
    m_rectTransform.reset();
}

}  // namespace game::foundation
