/*
 * Restarts the slide, shows the tip and books its hiding from one time: with 2, the tween lasts 2
 * seconds and Hide follows after 2.
 */
#include "src/ui/message_tip_ui.h"

#include "engine/core/component_types.h"

namespace game::ui {

void MessageTipUI::ShowTip(const std::string& tip, float _hideTime) {
    if (engine::tween::PositionTween* slide = tweenPos.get()) {
        slide->resetToStart();
        slide->setDuration(_hideTime);
        slide->playForward();
    }
    Show();
    if (engine::ui::Text* text = content.get()) text->setText(tip);
    // Drops the Hide booked by an earlier tip; otherwise a tip shown 1.5 s into a 2 s one would
    // vanish after 0.5 s.
    cancelDelayedCalls();
    callAfter(_hideTime, [this] { Hide(); });
}

void MessageTipUI::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<MessageTipUI>("MessageTipUI");
    describePanelFields<MessageTipUI>(builder);
    builder.field("bgImage", &MessageTipUI::bgImage)
        .field("content", &MessageTipUI::content)
        .field("tweenPos", &MessageTipUI::tweenPos);
}

}  // namespace game::ui
