// The four grid level templates on phone screens, with the canvas scaled from the 750 x 1334 reference
// by the weights the game uses between width and height.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/resources/resource_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "src/levels/text_button.h"
#include "unit/game/support/game_test_support.h"
#include "unit/game/support/grid_level_fixture.h"
#include "unit/support/screen_box.h"

namespace {

struct Layout {
    std::string level;
    std::string counter;  // the name of the score text
    float width, height, match;
};

void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.level << " " << l.width << "x" << l.height;
}

using test_support::ScreenBox;
using test_support::screenBoxOf;

class ColourNumberLevelLayout : public ::testing::TestWithParam<Layout> {
protected:
    static void SetUpTestSuite() { level_test::registerGridLevelTypes(); }
};

TEST_P(ColourNumberLevelLayout, CellsFitOnScreenBelowTheBarWithoutOverlapping) {
    const Layout l = GetParam();
    game_test::GameTestEngine game;
    game.useProjectResources();
    engine::ui::CanvasScaler* scaler = nullptr;
    engine::core::SceneObject* root = level_test::instantiateOnPhone(game.engine, "UI/Panel/" + l.level,
                                                                     {l.width, l.height}, l.match, &scaler);
    ASSERT_NE(root, nullptr);
    const float scale = scaler->scaleFor({l.width, l.height});

    std::vector<game::levels::TextButton*> cells;
    root->collectComponentsInChildren(cells, true);
    ASSERT_GE(cells.size(), 9u);
    engine::core::SceneObject* counter = root->findChild(l.counter);
    ASSERT_NE(counter, nullptr);
    const ScreenBox count = screenBoxOf(*counter);
    // The play screen's bar (menu button, clock, level number and goal) takes the top 300 units.
    EXPECT_GE(count.top, 300 * scale);

    std::vector<ScreenBox> boxes;
    for (auto* cell : cells) {
        cell->sceneObject().setLocalScale({1, 1, 1});  // as shown
        boxes.push_back(screenBoxOf(cell->sceneObject()));
    }
    if (engine::core::SceneObject* slots = root->findChild("numberTextList"))
        for (size_t i = 0; i < slots->childCount(); ++i) boxes.push_back(screenBoxOf(*slots->child(i)));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const ScreenBox& b = boxes[i];
        EXPECT_GE(b.left, 0) << "piece " << i;
        EXPECT_LE(b.right, l.width) << "piece " << i;
        EXPECT_GE(b.top, count.bottom) << "piece " << i << " sits below the counter";
        EXPECT_LE(b.bottom, l.height) << "piece " << i;
        // A finger-sized target: at least 7 % of the screen's width (about 8 mm on a phone).
        EXPECT_GE(b.right - b.left, 0.07f * l.width) << "piece " << i;
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(b.overlaps(boxes[j])) << "pieces " << j << " and " << i;
    }
}

std::vector<Layout> layouts() {
    const std::vector<std::pair<std::string, std::string>> levels = {{"Level4Boxs", "countText"},
                                                                     {"LevelSameColor", "scoreText"},
                                                                     {"LevelNumber", "scoreText"},
                                                                     {"LevelFastNumber", "scoreText"}};
    struct Screen {
        float width, height, match;
    };
    // The main scene's half-and-half match, and either extreme on the tall phone.
    const std::vector<Screen> screens = {{375, 667, 0.5f}, {1080, 2340, 0.5f}, {1080, 2340, 0},
                                         {1080, 2340, 1},  {1080, 1920, 0.5f}, {1080, 1920, 1}};
    std::vector<Layout> out;
    for (const auto& [level, counter] : levels)
        for (const Screen& s : screens) out.push_back({level, counter, s.width, s.height, s.match});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Templates, ColourNumberLevelLayout, ::testing::ValuesIn(layouts()));

}  // namespace
