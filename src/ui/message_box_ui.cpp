/*
 * Fills a message box and answers its buttons. One of the two ShowMessage methods stores the
 * callbacks and texts, then a click runs the matching callback, if there is one, and closes the
 * box. Release drops both callbacks, so the box no longer holds what they captured.
 */
#include "src/ui/message_box_ui.h"

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"

namespace game::ui {

void MessageBoxUI::ShowMessageOneBtn(const std::string& content, BtnEventCallBack callBack,
                                     const std::string& _okText) {
    // Only the confirm callback is set; the cancel button is hidden below, so no click asks for
    // the other.
    OKCallBack = std::move(callBack);
    if (engine::ui::Text* text = contentText.get()) text->setText(content);
    if (engine::ui::Button* cancel = cancelButton.get()) cancel->sceneObject().setActive(false);
    if (engine::ui::Text* label = okText.get(); label && !_okText.empty()) label->setText(_okText);
}

void MessageBoxUI::ShowMessageTwoBtn(const std::string& content, const std::string& ok,
                                     const std::string& cancel, BtnEventCallBack _okCallBack,
                                     BtnEventCallBack _cancelCallBack) {
    // Either callback may be empty, in which case its button just closes the box.
    OKCallBack = std::move(_okCallBack);
    CancelCallBack = std::move(_cancelCallBack);
    if (engine::ui::Text* text = contentText.get()) text->setText(content);
    if (engine::ui::Text* label = okText.get(); label && !ok.empty()) label->setText(ok);
    if (engine::ui::Text* label = cancelText.get(); label && !cancel.empty()) label->setText(cancel);
}

void MessageBoxUI::BtnEvent() {
    BasePanelUI::BtnEvent();
    BindClick(okButton, &MessageBoxUI::OnOKBtnClick);
    BindClick(cancelButton, &MessageBoxUI::OnCancelBtnClick);
}

void MessageBoxUI::OnOKBtnClick() {
    // A copy: the callback may open another box, and closing clears the stored one.
    if (const BtnEventCallBack callback = OKCallBack) callback();
    // Comes after the callback, so the box is still open while the callback runs.
    OnClose();
}

void MessageBoxUI::OnCancelBtnClick() {
    // Copied for the same reason as in OnOKBtnClick; an empty function tests false and is skipped.
    if (const BtnEventCallBack callback = CancelCallBack) callback();
    OnClose();
}

// Assigning null destroys the stored functions and their captures, while a copy that a click
// handler is running stays valid on its stack.
void MessageBoxUI::OnRealse() {
    // Cleared first: outside a frame the release frees this box at once.
    OKCallBack = nullptr;
    CancelCallBack = nullptr;
    BasePanelUI::OnRealse();
}

void MessageBoxUI::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<MessageBoxUI>("MessageBoxUI");
    describePanelFields<MessageBoxUI>(builder);
    builder.field("contentText", &MessageBoxUI::contentText)
        .field("okButton", &MessageBoxUI::okButton)
        .field("okText", &MessageBoxUI::okText)
        .field("cancelButton", &MessageBoxUI::cancelButton)
        .field("cancelText", &MessageBoxUI::cancelText)
        .method("OnOKBtnClick", &MessageBoxUI::OnOKBtnClick)
        .method("OnCancelBtnClick", &MessageBoxUI::OnCancelBtnClick);
}

}  // namespace game::ui
