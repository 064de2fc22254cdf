/*
 * The close button's click leads through BindClick() to Hide(), which switches the content off and
 * then runs the callback that the last Show(callback) stored. OnClose() is the other way out: it
 * skips that callback and destroys the panel's object.
 */
#include "src/ui/base_panel_ui.h"

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"

namespace game::ui {

void BasePanelUI::Init() {
    BtnEvent();
}

void BasePanelUI::BtnEvent() {
    BindClick(closeBtn, &BasePanelUI::Hide);
}

// The virtual Show() runs first, so a panel's own override takes part. An empty callback clears
// the one stored before.
void BasePanelUI::Show(BtnEventCallBack onHideCallBack) {
    Show();
    panelHideEvent = std::move(onHideCallBack);
}

void BasePanelUI::Show() {
    if (engine::ui::RectTransform* root = rootRect.get()) root->sceneObject().setActive(true);
}

// There is no check for being shown already, so hiding twice runs the callback twice.
void BasePanelUI::Hide() {
    if (engine::ui::RectTransform* root = rootRect.get()) root->sceneObject().setActive(false);
    if (panelHideEvent) {
        // A copy, so a callback that replaces or clears the stored one finishes safely.
        const BtnEventCallBack callback = panelHideEvent;
        callback();
    }
}

void BasePanelUI::OnClose() {
    if (engine::ui::RectTransform* root = rootRect.get()) root->sceneObject().setActive(false);
    OnRealse();
}

void BasePanelUI::OnRealse() {
    sceneObject().destroy();
}

engine::ui::RectTransform* BasePanelUI::CurRectTransform() {
    // Looked up on first use and again whenever the cached reference reads empty.
    if (!curRectTransform) curRectTransform = sceneObject().getComponent<engine::ui::RectTransform>();
    return curRectTransform.get();
}

void BasePanelUI::SetAsFirst() {
    if (CurRectTransform()) sceneObject().moveToFirst();
}

void BasePanelUI::SetAsLast() {
    if (CurRectTransform()) sceneObject().moveToLast();
}

bool BasePanelUI::IsShow() const {
    const engine::ui::RectTransform* root = rootRect.get();
    return root && root->sceneObject().activeSelf();
}

void BasePanelUI::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<BasePanelUI>("BasePanelUI");
    describePanelFields<BasePanelUI>(builder);
}

}  // namespace game::ui
