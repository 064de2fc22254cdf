/*
 * Checks the grid cell that joins a label, a face and a pointer-down reporter, and whose Init sets
 * the label and the callback for a touch. authoredCell builds such a cell from JSON through the
 * resource loader, with or without its reporter field, so both ways for Init to reach the reporter
 * are covered. WiredCounter stands for the scene's own wiring, which has to keep working beside
 * the callback. The callback fires on the touch, not on the release.
 */
#include "src/levels/text_button.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/component_types.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "engine/ui/ui_component_types.h"
#include "src/levels/level_components.h"
#include "unit/game/support/level_test_support.h"

using game::levels::ButtonDown;
using game::levels::TextButton;

namespace {

// What scene data wires a cell's pointer-down to, beside the callback code gives it.
struct WiredCounter : engine::core::Component {
    // Raised only through the event wired in the JSON, so it tells scene calls apart from callback
    // calls.
    int count = 0;
    void Count() { ++count; }
};

class TextButtonTest : public level_test::PointerFixture {
protected:
    // Runs once, before the first test. The loader looks components up by the type names in the
    // JSON, so they all have to be registered before a cell is built.
    static void SetUpTestSuite() {
        auto& types = engine::core::ComponentTypes::global();
        engine::ui::registerComponentTypes(types);
        game::levels::registerLevelComponents(types);
        types.add<WiredCounter>("TextButtonWiredCounter").method("Count", &WiredCounter::Count);
    }

    // A cell as the grid levels author it: face, label, pointer-down reporter; the reporter's event is
    // also wired in the scene.
    TextButton* authoredCell(bool withReporterField) {
        // References are paths that start at the root's name: "TextButton/text" is the child,
        // "TextButton" the root itself.
        nlohmann::json textButtonFields = {{"text", {{"ref", "TextButton/text"}}},
                                           {"image", {{"ref", "TextButton"}}}};
        // Left out, the field stays unset although the ButtonDown component is still on the
        // object; Init then has to find it.
        if (withReporterField) textButtonFields["btnDown"] = {{"ref", "TextButton"}};
        // The JSON library turns a braced list into an object when every element is a pair that
        // starts with a string, and into an array otherwise. Removing or adding one pair of braces
        // can therefore change the structure without a compile error.
        const nlohmann::json document = {
            {"root",
             {{"name", "TextButton"},
              {"components",
               {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {200, 200}}}}},
                {{"type", "Image"}},
                {{"type", "TextButtonWiredCounter"}},
                {{"type", "ButtonDown"},
                 {"fields",
                  {{"onButtonDown",
                    {{{"target", "TextButton"},
                      {"component", "TextButtonWiredCounter"},
                      {"method", "Count"}}}}}}},
                {{"type", "TextButton"}, {"fields", textButtonFields}}}},
              {"children",
               {{{"name", "text"},
                 {"components",
                  {{{"type", "RectTransform"}},
                   {{"type", "Text"}, {"fields", {{"raycastTarget", false}}}}}}}}}}}};
        engine::core::SceneObject* cell =
            engine().service<engine::resources::ResourceService>().loader().instantiateFromJson(
                document, "TextButtonCell", engine().activeScene(), canvasObject);
        // Null when the cell could not be built, which the tests assert against before using it.
        return cell ? cell->getComponent<TextButton>() : nullptr;
    }
    int wired(TextButton& cell) { return cell.sceneObject().getComponent<WiredCounter>()->count; }
};

}  // namespace

TEST_F(TextButtonTest, ASecondInitReplacesTheCallbackAndTheClickSoundPlaysOnce) {
    // Capturing starts before the cell is built, so loading errors are seen too.
    engine::log::Capture log;
    TextButton* cell = authoredCell(true);
    ASSERT_NE(cell, nullptr);
    // The message after << is evaluated only on failure, when there is at least one error, so
    // front() is not called on an empty list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    int first = 0, second = 0;
    cell->Init("1", [&] { ++first; });
    cell->Init("2", [&] { ++second; });
    EXPECT_EQ(cell->text->text(), "2");

    down(centreOf(cell->sceneObject()));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "on the touch, before any release";
    EXPECT_EQ(playing("Audio_btn"), 1);
    EXPECT_EQ(wired(*cell), 1) << "the scene's own wiring stays";

    up(centreOf(cell->sceneObject()));
    EXPECT_EQ(second, 1) << "lifting the finger does nothing more";
    EXPECT_EQ(wired(*cell), 1);
}

TEST_F(TextButtonTest, InitFindsTheReporterWhenTheSceneLeftItUnset) {
    TextButton* cell = authoredCell(false);
    ASSERT_NE(cell, nullptr);
    // Makes sure the field really is empty, or the lookup below would prove nothing.
    ASSERT_FALSE(cell->btnDown);
    int calls = 0;
    cell->Init("", [&] { ++calls; });
    EXPECT_EQ(cell->btnDown.get(), cell->sceneObject().getComponent<ButtonDown>());
    EXPECT_EQ(cell->text->text(), "") << "unlabelled cells get the empty label";
    down(centreOf(cell->sceneObject()));
    EXPECT_EQ(calls, 1);
}

TEST_F(TextButtonTest, WithoutAReporterInitSaysSoInOneLine) {
    // This object gets a TextButton but no ButtonDown, so Init has nothing to attach the callback
    // to.
    engine::core::SceneObject* bare = widget("bare", 0, 0, 100, 100);
    auto* cell = bare->addComponent<TextButton>();
    engine::log::Capture log;
    int calls = 0;
    cell->Init("x", [&] { ++calls; });
    // Exactly one error, and the touch afterwards must not reach the callback.
    EXPECT_EQ(log.errors().size(), 1u);
    down(centreOf(*bare));
    EXPECT_EQ(calls, 0);
}
