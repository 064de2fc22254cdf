/*
 * Prepares a panel that waits at fromPos, its position tween loaded for the way to toPos but
 * disabled. Init does the placing, and BtnEvent ties the ad button to a handler that is empty for
 * now.
 */
#include "src/ui/message_ads_tween_ui.h"

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"

namespace game::ui {

void MessageAdsTweenUI::Init() {
    BasePanelUI::Init();
    // Placed directly, because the tween is left disabled below and does not bring the panel to
    // its start.
    sceneObject().setWorldPosition(fromPos);
    if (engine::tween::PositionTween* slide = tweenPosition.get()) {
        slide->setFrom(fromPos);
        slide->setTo(toPos);
        // Held still until something plays it.
        slide->setEnabled(false);
    }
}

void MessageAdsTweenUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    BindClick(adsBtn, &MessageAdsTweenUI::OnAdsBtnClick);
}

// The ad behind this button is not chosen yet.
void MessageAdsTweenUI::OnAdsBtnClick() {}

void MessageAdsTweenUI::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<MessageAdsTweenUI>("MessageAdsTweenUI");
    describePanelFields<MessageAdsTweenUI>(builder);
    builder.field("fromPos", &MessageAdsTweenUI::fromPos)
        .field("toPos", &MessageAdsTweenUI::toPos)
        .field("adsBtn", &MessageAdsTweenUI::adsBtn)
        .field("tweenPosition", &MessageAdsTweenUI::tweenPosition)
        .method("OnAdsBtnClick", &MessageAdsTweenUI::OnAdsBtnClick);
}

}  // namespace game::ui
