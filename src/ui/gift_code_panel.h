#pragma once
// The main menu's gift-code entry: its button opens a small dialog with a text field. Typed text, an
// input method's text and paste go into the field; Backspace takes the last character off; Enter or
// the redeem button sends the code to the store (HYKBManager::UseActivityKey) and closes the dialog. A
// code the store accepts grants the gift: the setting "GiftCodeReward" becomes 1 and the main menu shows
// the gift's line from then on, also after a restart.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class GiftCodePanel : public engine::core::Component {
public:
    static constexpr const char* Key_GiftCodeReward = "GiftCodeReward";
    // Longer than any code a store issues; the field stops taking text there.
    static constexpr size_t kMaxCodeCharacters = 64;

    engine::core::Ref<engine::ui::Button> openBtn;
    engine::core::Ref<engine::core::SceneObject> dialog;
    // The whole code; its text keeps the code's end in view when it is wider than the field.
    engine::core::Ref<engine::ui::Text> codeText;
    // Says what to do while the field is empty.
    engine::core::Ref<engine::ui::Text> hintText;
    engine::core::Ref<engine::ui::Button> redeemBtn;
    engine::core::Ref<engine::ui::Button> closeBtn;
    // Shown while the gift is granted.
    engine::core::Ref<engine::core::SceneObject> rewardLine;

    void Open();
    void Close();
    void Redeem();
    const std::string& Code() const { return code_; }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
    void everyFrame() override;
    void onDisabled() override;

private:
    std::string code_;
    std::optional<int> keyboardHold_;

    bool DialogShown() const;
    // Holds the keyboard exactly while the dialog shows.
    void HoldKeyboard(bool hold);

    void Grant();
    void ShowReward();
    void ShowCode();
};

}  // namespace game::ui
