#pragma once
// A message box with one or two buttons and a callback for each. A box is used once: confirm or cancel
// runs its callback (when set) and closes the box, which releases it with its callbacks; the next
// request makes a fresh one from the template.
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/ui/base_panel_ui.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class MessageBoxUI : public BasePanelUI {
public:
    engine::core::Ref<engine::ui::Text> contentText;
    engine::core::Ref<engine::ui::Button> okButton;
    engine::core::Ref<engine::ui::Text> okText;
    engine::core::Ref<engine::ui::Button> cancelButton;
    engine::core::Ref<engine::ui::Text> cancelText;

    // No cancel button; an empty _okText keeps the template's confirm label.
    void ShowMessageOneBtn(const std::string& content, BtnEventCallBack callBack, const std::string& _okText);
    // Empty labels keep the template's; the cancel button stays as the template has it.
    void ShowMessageTwoBtn(const std::string& content, const std::string& ok, const std::string& cancel,
                           BtnEventCallBack _okCallBack, BtnEventCallBack _cancelCallBack);

    void BtnEvent() override;
    void OnRealse() override;

    void OnOKBtnClick();
    void OnCancelBtnClick();

    static void describe(engine::core::ComponentTypes& types);

private:
    BtnEventCallBack OKCallBack;
    BtnEventCallBack CancelCallBack;
};

}  // namespace game::ui
