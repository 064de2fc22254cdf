/*
 * Checks when the gift code panel takes typing from the system and when it gives it back. The
 * fixture builds the panel's holder, a dialog and a code field by hand, and installs a backend
 * that writes down the begin and end calls it gets. A test opens the panel, runs frames, changes
 * something and compares the whole list, so a repeated call fails it just as an absent one does.
 */
#include "src/ui/gift_code_panel.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/platform/text_entry.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "unit/game/support/screens_test_support.h"

using engine::platform::FieldBox;
using engine::platform::TextEntryService;
using engine::ui::RectTransform;
using game::ui::GiftCodePanel;

namespace {

// What the panel asked of the system's typing, in order.
class RecordingTextEntry : public engine::platform::TextEntry {
public:
    // The g format prints whole numbers without decimals, as in "begin 100,275 200x50", so the
    // calls can be compared as plain text.
    void begin(const FieldBox& f) override {
        calls.push_back(fmt::format("begin {:g},{:g} {:g}x{:g}", f.left, f.top, f.width, f.height));
    }
    void end() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// A dialog over the whole screen, its field 200 x 50 centred 100 points above the middle of a 400 x 800
// layout: on a screen of that size the field's box is 100..300 across and 275..325 down.
class GiftCodePanelEntry : public screens_test::ScreensFixture {
public:
    GiftCodePanelEntry() : ScreensFixture({400, 800}) {
        game.useProjectResources();
        engine.service<TextEntryService>().setBackend(entry);
        holder = engine.activeScene().createObject("giftBtn");
        holder->setParent(canvasObject);
        RectTransform::of(*holder);
        dialog = engine.activeScene().createObject("giftDialog");
        dialog->setParent(canvasObject);
        auto& cover = RectTransform::of(*dialog);
        cover.setAnchors({0, 0}, {1, 1});
        cover.setSizeDelta({0, 0});
        auto* code = engine.activeScene().createObject("codeText");
        code->setParent(dialog);
        auto& field = RectTransform::of(*code);
        // The offset counts upwards from the dialog's middle at 200, 400, while the box counts
        // down from the top: 400 - 100 - 25 gives its top edge, 275.
        field.setSizeDelta({200, 50});
        field.setAnchoredPosition({0, 100});
        panel = holder->addComponent<GiftCodePanel>();
        panel->dialog = engine::core::Ref<engine::core::SceneObject>(dialog);
        panel->codeText = engine::core::Ref<engine::ui::Text>(code->addComponent<engine::ui::Text>());
        engine.step();
        // Whatever the first frame recorded is dropped, so the lists compared below start with the
        // test's own actions.
        entry->calls.clear();
    }

    void pressKey(const char* key) {
        auto& input = engine.service<engine::input::InputState>();
        input.queue(engine::input::InputEvent::keyDown(key));
        input.queue(engine::input::InputEvent::keyUp(key));
        engine.step();
    }

    std::shared_ptr<RecordingTextEntry> entry = std::make_shared<RecordingTextEntry>();
    engine::core::SceneObject* holder = nullptr;
    engine::core::SceneObject* dialog = nullptr;
    GiftCodePanel* panel = nullptr;
};

// The second frame after opening is there to show that begin is not sent again while nothing
// changes.
TEST_F(GiftCodePanelEntry, TypingGoesToTheFieldOnceTheDialogOpensAndStaysThereWhileItShows) {
    EXPECT_TRUE(entry->calls.empty()) << "no field takes typing before the dialog opens";
    panel->Open();
    engine.step();
    engine.step();
    EXPECT_EQ(entry->calls, std::vector<std::string>{"begin 100,275 200x50"});
    EXPECT_TRUE(engine.service<TextEntryService>().taking());
}

// The field's box is in the screen's pixels, whatever the layout's points, and follows the screen: a
// phone turned, or a page resized by its on-screen keyboard.
TEST_F(GiftCodePanelEntry, TheFieldsBoxFollowsTheScreenInItsPixels) {
    panel->Open();
    engine.step();
    engine.service<engine::ui::CanvasRegistry>().setScreenSize({800, 1600});
    engine.step();
    // The layout's reference is 400 x 800, so an 800 x 1600 screen doubles it: 100,275 becomes
    // 200,550 and 200x50 becomes 400x100. The new box arrives as another begin, with no end before
    // it.
    EXPECT_EQ(entry->calls, (std::vector<std::string>{"begin 100,275 200x50", "begin 200,550 400x100"}));
}

// Every way the dialog stops taking typing ends the text entry, once.
struct LetGo {
    const char* name;
    void (*act)(GiftCodePanelEntry&);
};

void PrintTo(const LetGo& way, std::ostream* out) {
    *out << way.name;
}

class GiftCodePanelLetsGo : public GiftCodePanelEntry, public ::testing::WithParamInterface<LetGo> {};

// The two frames after the act give a second end the chance to show up, which the exact list would
// catch.
TEST_P(GiftCodePanelLetsGo, EndsTheTextEntry) {
    panel->Open();
    engine.step();
    GetParam().act(*this);
    engine.step();
    engine.step();
    EXPECT_EQ(entry->calls, (std::vector<std::string>{"begin 100,275 200x50", "end"}));
    EXPECT_FALSE(engine.service<TextEntryService>().taking());
}

// The panel sits on the holder, and the dialog is the holder's sibling under the canvas.
// MenuHidden therefore switches off the panel's own object and leaves the dialog's active flag
// alone, while DialogHidden does the reverse.
INSTANTIATE_TEST_SUITE_P(
    Ways, GiftCodePanelLetsGo,
    ::testing::Values(LetGo{"Close", [](GiftCodePanelEntry& f) { f.panel->Close(); }},
                      LetGo{"Return", [](GiftCodePanelEntry& f) { f.pressKey("Return"); }},
                      LetGo{"MenuHidden", [](GiftCodePanelEntry& f) { f.holder->setActive(false); }},
                      LetGo{"DialogHidden", [](GiftCodePanelEntry& f) { f.dialog->setActive(false); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
