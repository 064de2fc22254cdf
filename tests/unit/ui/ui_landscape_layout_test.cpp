// A landscape placement in scene data: on a screen wider than tall it replaces just the values it
// gives (rectangle, grid, picture); on a portrait or square screen the object keeps its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/object_copier.h"
#include "engine/log/log.h"
#include "engine/resources/scene_data_loader.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_component_types.h"
#include "unit/ui/ui_test_support.h"

using engine::core::Vec2;

namespace {

// The grid's sizes follow from its cells. In width, 3 columns of 210 with 2 gaps of 30 make 690,
// and 5 columns with 4 gaps make 1170. In height, 4 rows of 240 with 3 gaps of 16 make 1008, and 2
// rows with one gap make 496. The grid's landscape placement gives no pivot and no cell size, so
// the test can check that those two stay.
const char* kDocument = R"({"roots": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Grid", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                           "sizeDelta": [690, 1008], "anchoredPosition": [0, -180]}},
      {"type": "GridLayout", "fields": {"cellSize": [210, 240], "spacing": [30, 16], "columnCount": 3}},
      {"type": "LandscapeLayout", "fields": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                             "sizeDelta": [1170, 496], "columnCount": 5}}]},
    {"name": "Logo", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [300, 300], "anchoredPosition": [0, 200]}},
      {"type": "Image", "fields": {"sprite": "UI/Art/Tall"}},
      {"type": "LandscapeLayout", "fields": {"anchoredPosition": [-330, 90], "scale": 0.5,
                                             "sprite": "UI/Art/Wide"}}]},
    {"name": "Panel", "active": false, "children": [
      {"name": "Later", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, 10]}},
        {"type": "LandscapeLayout", "fields": {"anchoredPosition": [40, 0]}}]}]}]}]})";

struct Screen {
    const char* name;
    Vec2 size;
    bool landscape;
};

class UiLandscapeLayout : public ui_test::UiFixture, public ::testing::WithParamInterface<Screen> {
protected:
    // The screen size goes to the base constructor because it has to be set before loadScene
    // below: the values the tests expect depend on it.
    UiLandscapeLayout() : UiFixture(GetParam().size) {
        engine::ui::registerComponentTypes();
        const auto document = nlohmann::json::parse(kDocument);
        // The document is captured by value, so the callback has its own copy once this
        // constructor's local is gone.
        engine.registerScene("Menu", [this, document](engine::core::Scene& s) {
            return loader.buildSceneFromJson(s, document, "Menu");
        });
        // The capture has to exist before the load to record its errors. The text after << is
        // evaluated only when the check fails, so front() is not called on an empty list.
        engine::log::Capture log;
        EXPECT_TRUE(engine.loadScene("Menu"));
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    }
    // The path must name an existing object, because the lookup's result is dereferenced at once.
    engine::ui::RectTransform& rect(const char* path) {
        return engine::ui::RectTransform::of(*engine.findPath(path));
    }

    // Declared before the loader, which is built from it. Both are ready before the constructor
    // body loads the scene.
    engine::resources::ResourceStore store{std::filesystem::temp_directory_path()};
    engine::resources::SceneDataLoader loader{store};
};

TEST_P(UiLandscapeLayout, ReplacesOnlyTheValuesItGivesAndOnlyOnALandscapeScreen) {
    const bool wide = GetParam().landscape;
    auto& grid = rect("Canvas/Grid");
    // The parentheses around each Vec2 keep the commas inside its braces from splitting the
    // macro's arguments.
    EXPECT_EQ(grid.anchorMin(), wide ? (Vec2{0.5f, 0.5f}) : (Vec2{0.5f, 1}));
    EXPECT_EQ(grid.sizeDelta(), wide ? (Vec2{1170, 496}) : (Vec2{690, 1008}));
    EXPECT_EQ(grid.pivot(), (Vec2{0.5f, 1})) << "left out: the object's own";
    auto* layout = engine.findPath("Canvas/Grid")->getComponent<engine::ui::GridLayout>();
    EXPECT_EQ(layout->columnCount(), wide ? 5 : 3);
    EXPECT_EQ(layout->cellSize(), (Vec2{210, 240}));

    auto& logo = rect("Canvas/Logo");
    EXPECT_EQ(logo.anchoredPosition(), wide ? (Vec2{-330, 90}) : (Vec2{0, 200}));
    EXPECT_EQ(logo.sizeDelta(), (Vec2{300, 300}));
    // The placement's scale is expected on the object's local scale, while sizeDelta stays 300 x
    // 300.
    EXPECT_FLOAT_EQ(logo.sceneObject().localScale().x, wide ? 0.5f : 1);
    EXPECT_EQ(logo.sceneObject().getComponent<engine::ui::Image>()->sprite(),
              wide ? "UI/Art/Wide" : "UI/Art/Tall");
}

TEST_P(UiLandscapeLayout, AnObjectShownLaterAndACopyOfItTakeItWhenTheyFirstComeAlive) {
    engine::core::SceneObject* panel = engine.findPath("Canvas/Panel");
    // Panel is inactive in the document, so Later first comes alive here, well after the scene was
    // loaded.
    panel->setActive(true);
    const Vec2 expected = GetParam().landscape ? (Vec2{40, 0}) : (Vec2{0, 10});
    EXPECT_EQ(rect("Canvas/Panel/Later").anchoredPosition(), expected);

    // The source has already taken its placement by now, so the copy must end up with the same
    // position, neither reset nor moved a second time.
    engine::core::SceneObject* copy =
        engine::core::ObjectCopier::instantiate(*engine.findPath("Canvas/Panel/Later"), *panel);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(engine::ui::RectTransform::of(*copy).anchoredPosition(), expected) << "a copy keeps it";
}

// The square screen pins the tie: equal sides do not count as landscape. The flag is written out
// for each screen, so the tests do not repeat the rule they check.
INSTANTIATE_TEST_SUITE_P(Ui, UiLandscapeLayout,
                         ::testing::Values(Screen{"Portrait", {750, 1334}, false},
                                           Screen{"Landscape", {1334, 750}, true},
                                           Screen{"Square", {1000, 1000}, false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
