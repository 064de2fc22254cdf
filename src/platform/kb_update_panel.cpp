/*
 * Fills and shows the update dialog and passes button clicks to the callbacks of the latest Show.
 * Show wires the buttons if that has not happened yet, stores both callbacks, then sets the cancel
 * button and the texts. The click handlers read the callbacks at click time, so a second Show
 * replaces them without adding listeners.
 */
#include "src/platform/kb_update_panel.h"

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "src/foundation/localization.h"

namespace game::platform {

void KBUpdatePanel::beforeFirstFrame() {
    Subscribe();
}

void KBUpdatePanel::Subscribe() {
    // The dialog may be shown before its own first frame (its root starts hidden), so Show subscribes
    // too; once is enough.
    if (subscribed_) return;
    subscribed_ = true;
    // The listeners hold a Ref and ask it again at each click, so a click does nothing once the
    // Ref yields null.
    engine::core::Ref<KBUpdatePanel> self(this);
    if (okBtn)
        okBtn->onClick().addListener([self] {
            if (KBUpdatePanel* panel = self.get()) panel->OnOkBtnClick();
        });
    if (cancelBtn)
        cancelBtn->onClick().addListener([self] {
            if (KBUpdatePanel* panel = self.get()) panel->OnCancelBtnClick();
        });
}

void KBUpdatePanel::Show(const CheckUpdateData& cud, Callback okCB, Callback cancelCB) {
    Subscribe();
    if (uiRoot) uiRoot->setActive(true);
    okCallBack = std::move(okCB);
    cancelCallBack = std::move(cancelCB);
    // Without a result this is empty and matches neither "1" nor "2", so the cancel button keeps
    // its present state, including one set by an earlier Show.
    const std::string forceUpdate = cud.result ? cud.result->force_update : std::string();
    if (cancelBtn && forceUpdate == "1") cancelBtn->sceneObject().setActive(false);
    if (cancelBtn && forceUpdate == "2") cancelBtn->sceneObject().setActive(true);
    const foundation::Localization* localization = foundation::Localization::Instance();
    const auto localized = [localization](std::string_view key) {
        return localization ? localization->GetString(key) : std::string();
    };
    std::string text = cud.result ? cud.result->tiptxt : std::string();
    // An empty text counts as missing, so each fallback is tried only while text is still empty.
    if (text.empty()) text = localized("hykb_update_tip");
    if (text.empty()) text = tipStr;
    if (tipText) tipText->setText(text);
    // An empty lookup leaves the label the button already has instead of blanking it.
    if (std::string label = localized("hykb_update_ok"); okText && !label.empty()) okText->setText(label);
    if (std::string label = localized("hykb_update_cancel"); cancelText && !label.empty())
        cancelText->setText(label);
}

bool KBUpdatePanel::IsShow() const {
    return uiRoot && uiRoot->activeInHierarchy();
}

void KBUpdatePanel::OnOkBtnClick() {
    if (okCallBack) okCallBack();
}

void KBUpdatePanel::OnCancelBtnClick() {
    if (cancelCallBack) cancelCallBack();
}

void KBUpdatePanel::describe(engine::core::ComponentTypes& types) {
    types.add<KBUpdatePanel>("KBUpdatePanel")
        .field("uiRoot", &KBUpdatePanel::uiRoot)
        .field("tipText", &KBUpdatePanel::tipText)
        .field("okBtn", &KBUpdatePanel::okBtn)
        .field("cancelBtn", &KBUpdatePanel::cancelBtn)
        .field("okText", &KBUpdatePanel::okText)
        .field("cancelText", &KBUpdatePanel::cancelText)
        .field("tipStr", &KBUpdatePanel::tipStr);
}

}  // namespace game::platform
