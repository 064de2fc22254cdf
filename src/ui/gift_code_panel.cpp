/*
 * Runs a small code-entry dialog on keyboard input that it reads itself. Opening empties the code
 * and takes a keyboard hold; from then on the frame update feeds typed text and Backspace strokes
 * into `code_`, and the visible text and hint are redrawn from it. `keyboardHold_` is the state
 * that ties this together: input is read only while it has a value, and it is brought into line
 * with the dialog's real visibility every frame. Redeeming closes the dialog first and leaves the
 * outcome to a store callback, which records the gift in the settings.
 */
#include "src/ui/gift_code_panel.h"

#include "engine/base/valid_utf8.h"
#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/platform/text_entry.h"
#include "engine/storage/storage_service.h"
#include "engine/ui/rect_transform.h"
#include "src/core/u_const.h"
#include "src/foundation/sound_manager.h"
#include "src/platform/hykb_manager.h"

namespace game::ui {
namespace {

// True for the second and later bytes of a UTF-8 character, whose top two bits are 10: 0xA9 & 0xC0
// is 0x80, while the lead byte 0xC3 gives 0xC0.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t characters(const std::string& text) {
    size_t n = 0;
    for (char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

// The system's typing goes to the field where it shows now: it moves with a turned phone, or a page
// its on-screen keyboard made smaller.
void typeInto(engine::core::Engine& engine, engine::ui::Text* field) {
    if (field)
        engine.service<engine::platform::TextEntryService>().begin(
            engine::platform::fieldBoxOf(engine::ui::RectTransform::of(field->sceneObject())));
}

}  // namespace

void GiftCodePanel::beforeFirstFrame() {
    // The listeners hold a Ref and look the panel up at each click, so a click after the panel is
    // gone does nothing.
    engine::core::Ref<GiftCodePanel> self(this);
    auto on = [self](void (GiftCodePanel::*action)()) {
        return [self, action] {
            if (GiftCodePanel* panel = self.get()) (panel->*action)();
        };
    };
    if (openBtn) openBtn->onClick().addListener(on(&GiftCodePanel::Open));
    if (redeemBtn) redeemBtn->onClick().addListener(on(&GiftCodePanel::Redeem));
    if (closeBtn) closeBtn->onClick().addListener(on(&GiftCodePanel::Close));
    if (dialog) dialog->setActive(false);
    ShowReward();
}

void GiftCodePanel::Open() {
    foundation::SoundManager::Instance()->PlayAudio(core::UConst::Sound_btn1, false, 1);
    code_.clear();
    ShowCode();
    if (dialog) dialog->setActive(true);
    // Asks for the real visibility instead of passing true: the dialog may be unset or sit under
    // an inactive parent, and then no hold is taken.
    HoldKeyboard(DialogShown());
}

void GiftCodePanel::Close() {
    if (dialog) dialog->setActive(false);
    HoldKeyboard(false);
}

bool GiftCodePanel::DialogShown() const {
    return dialog && dialog->activeInHierarchy();
}

void GiftCodePanel::HoldKeyboard(bool hold) {
    // Nothing to do when the hold already matches, which makes the call from every frame cheap and
    // keeps a second hold from overwriting the first one's id.
    if (hold == keyboardHold_.has_value()) return;
    if (hold) {
        keyboardHold_ = engine()->service<engine::input::InputState>().holdKeyboard();
        return;
    }
    // Also let go while the engine shuts down, when the input may already be gone.
    if (auto* input = engine()->findService<engine::input::InputState>())
        input->releaseKeyboard(*keyboardHold_);
    if (auto* entry = engine()->findService<engine::platform::TextEntryService>()) entry->end();
    keyboardHold_.reset();
}

// The dialog object stays as it is; if it still shows when frames run again, everyFrame takes a
// new hold.
void GiftCodePanel::onDisabled() {
    HoldKeyboard(false);
}

void GiftCodePanel::everyFrame() {
    // The dialog may also come and go with the menu around it.
    HoldKeyboard(DialogShown());
    if (!keyboardHold_) return;
    typeInto(*engine(), codeText.get());
    const int hold = *keyboardHold_;
    auto& input = engine()->service<engine::input::InputState>();
    bool changed = false;
    // Control characters never come from a keyboard's text; a paste may carry line ends.
    const std::string typed = engine::base::validUtf8(input.textEntered(hold));
    for (size_t i = 0; i < typed.size();) {
        size_t length = 1;
        while (i + length < typed.size() && isContinuation(typed[i + length])) ++length;
        const unsigned char first = static_cast<unsigned char>(typed[i]);
        // The limit counts characters, not bytes, so 64 three-byte characters (192 bytes) fit.
        // Characters beyond it are skipped whole, never cut in the middle.
        if (first >= 0x20 && first != 0x7F && characters(code_) < kMaxCodeCharacters) {
            code_.append(typed, i, length);
            changed = true;
        }
        i += length;
    }
    // Each press and each repeat of a held Backspace takes off one character.
    for (int strokes = input.keyStrokes(hold, "Backspace"); strokes > 0 && !code_.empty(); --strokes) {
        // Steps back from the last byte to the character's lead byte. With the bytes 61 C3 A9,
        // `end` goes from 2 to 1 and the erase leaves 61.
        size_t end = code_.size() - 1;
        while (end > 0 && isContinuation(code_[end])) --end;
        code_.erase(end);
        changed = true;
    }
    if (changed) ShowCode();
    // Comes after the typed text, so characters arriving in the same frame as Enter are part of
    // the code sent.
    if (input.keyPressed(hold, "Return") || input.keyPressed(hold, "Keypad Enter")) Redeem();
}

void GiftCodePanel::Redeem() {
    foundation::SoundManager::Instance()->PlayAudio(core::UConst::Sound_btn1, false, 1);
    // Closing leaves `code_` untouched, so it can still be sent below; only Open clears it.
    Close();
    platform::HYKBManager* store = platform::HYKBManager::Instance();
    if (!store) return;
    engine::core::Ref<GiftCodePanel> self(this);
    store->UseActivityKey(code_, true, [self] {
        if (GiftCodePanel* panel = self.get()) panel->Grant();
    });
}

void GiftCodePanel::Grant() {
    engine()->service<engine::storage::StorageService>().settings().setInt(Key_GiftCodeReward, 1);
    ShowReward();
}

void GiftCodePanel::ShowReward() {
    // A setting never written reads as 0, which keeps the line hidden until a grant.
    const bool granted =
        engine()->service<engine::storage::StorageService>().settings().getInt(Key_GiftCodeReward, 0) == 1;
    if (rewardLine) rewardLine->setActive(granted);
}

void GiftCodePanel::ShowCode() {
    if (codeText) codeText->setText(code_);
    if (hintText) hintText->sceneObject().setActive(code_.empty());
}

void GiftCodePanel::describe(engine::core::ComponentTypes& types) {
    types.add<GiftCodePanel>("GiftCodePanel")
        .field("openBtn", &GiftCodePanel::openBtn)
        .field("dialog", &GiftCodePanel::dialog)
        .field("codeText", &GiftCodePanel::codeText)
        .field("hintText", &GiftCodePanel::hintText)
        .field("redeemBtn", &GiftCodePanel::redeemBtn)
        .field("closeBtn", &GiftCodePanel::closeBtn)
        .field("rewardLine", &GiftCodePanel::rewardLine)
        .method("Open", &GiftCodePanel::Open)
        .method("Close", &GiftCodePanel::Close)
        .method("Redeem", &GiftCodePanel::Redeem);
}

}  // namespace game::ui
