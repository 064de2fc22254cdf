/*
 * Plays a time penalty as two one-shot tweens on the label, the end of the rise starting the fade.
 * The root carries the world position while the label moves relative to it, so the same rise works
 * anywhere.
 */
#include "src/ui/hud_text.h"

#include "engine/core/component_types.h"
#include "engine/tween/colour_tween.h"
#include "engine/tween/position_tween.h"
#include "src/foundation/text_format.h"
#include "src/ui/one_shot_tween.h"

namespace game::ui {

namespace {

constexpr double kRiseSeconds = 0.5;
constexpr double kFadeSeconds = 0.2;
constexpr engine::core::Vec3 kRise{0, 60, 0};

}  // namespace

void HUDText::ShowReduceSec(int sec, engine::core::Vec3 pos) {
    // The root moves even when there is no text to show.
    if (engine::ui::RectTransform* root = reduceSecRoot.get()) root->sceneObject().setWorldPosition(pos);
    engine::ui::Text* text = reduceSecText.get();
    if (!text) return;
    text->setText(foundation::FormatText("-{0}Sec", sec));
    // The previous fade leaves the label in the end colour, so colour and local position are both
    // reset here.
    text->setColour(reduceSecStartColor);
    engine::core::SceneObject& label = text->sceneObject();
    label.setLocalPosition({0, 0, 0});
    // The label may be gone when the rise ends; the reference then reads null and no fade is
    // added.
    const engine::core::Ref<engine::ui::Text> faded(text);
    auto* rise = AddOneShotTween<engine::tween::PositionTween>(
        label, kRiseSeconds, [faded, endColour = reduceSecEndColor] {
            engine::ui::Text* target = faded.get();
            if (!target) return;
            auto* fade = AddOneShotTween<engine::tween::ColourTween>(target->sceneObject(), kFadeSeconds);
            // Starts from the colour the label has at that moment, so the fade begins without a
            // jump.
            fade->setFrom(target->colour());
            fade->setTo(endColour);
            fade->playForward();
        });
    rise->setFrom({0, 0, 0});
    rise->setTo(kRise);
    rise->playForward();
}

void HUDText::describe(engine::core::ComponentTypes& types) {
    types.add<HUDText>("HUDText")
        .field("reduceSecRoot", &HUDText::reduceSecRoot)
        .field("reduceSecText", &HUDText::reduceSecText)
        .field("reduceSecStartColor", &HUDText::reduceSecStartColor)
        .field("reduceSecEndColor", &HUDText::reduceSecEndColor);
}

}  // namespace game::ui
