// The statistics screen in a real window, opened from the main menu by its statistics button: read
// back from the window's pixels, all ten rows lie inside the window, one under the other, and each
// is drawn over the menu (hiding a row changes its rectangle); its back button, not the menu, takes
// a tap. The window uses the default (accelerated where there is one) renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/game_window.h"
#include "src/ui/statistics_item.h"
#include "src/ui/statistics_ui.h"

using window_test::GameWindow;
using window_test::PixelBox;
using window_test::TestFolder;

namespace {

constexpr int kTolerance = 4;  // per channel, between two captures of the same renderer

TEST(StatisticsWindow, TenRowsAreDrawnInsideTheWindowOneUnderTheOther) {
    TestFolder folder;
    app::Options options = window_test::windowOptions(folder, "English");
    options.settings = {{"Level4Boxs", 250}};  // one row with a best score, the others at 0
    GameWindow game(folder, options);
    if (game.noDisplay()) GTEST_SKIP() << "SDL finds no display";
    ASSERT_TRUE(game.started()) << game.errors();
    ASSERT_TRUE(game.play("until-state MainUI 10\ntap MainUI/staticticsBtn\nframes 30\n")) << game.errors();

    auto* screen = game.engine().findFirstActive<game::ui::StatisticsUI>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsShow());
    const auto& rows = screen->Items();
    ASSERT_EQ(rows.size(), 10u);

    const engine::render::Image frame = game.capture();
    const std::string framePath = game.save(frame, "statistics");
    SCOPED_TRACE("window capture " + framePath);
    int previousBottom = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        game::ui::StatisticsItem* row = rows[i].get();
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->sceneObject().activeInHierarchy());
        const PixelBox box = game.boxOf(row->sceneObject());
        ASSERT_TRUE(box.inside(frame))
            << box << " is not inside the " << frame.width() << "x" << frame.height() << " window";
        EXPECT_GE(box.height(), 16) << box;
        EXPECT_GE(box.top, previousBottom - 1) << box << " overlaps the row above";
        previousBottom = box.bottom;

        // Squashed to nothing, so the grid keeps the other rows in place.
        const engine::core::Vec3 scale = row->sceneObject().localScale();
        row->sceneObject().setLocalScale({0, 0, 0});
        const engine::render::Image without = game.capture();
        row->sceneObject().setLocalScale(scale);
        const PixelBox inner = box.shrunk(3);
        const int changed = window_test::countDiffering(frame, without, inner, kTolerance);
        EXPECT_GE(changed, inner.area() / 2)
            << changed << " of " << inner.area() << " pixels in " << box
            << " change when the row is hidden (capture "
            << game.save(without, "statistics_without_row_" + std::to_string(i + 1)) << ")";
    }
    const auto boxes = std::find_if(rows.begin(), rows.end(), [](const auto& row) {
        return row && row->GetLevelType() == game::core::LevelType::Level4Boxs;
    });
    ASSERT_NE(boxes, rows.end());
    EXPECT_EQ((*boxes)->levelScore->text(), "250");

    // The screen is on top for taps too: its back button takes the tap, not the menu underneath.
    ASSERT_TRUE(game.play("tap StatisticsUI/backBtn\nframes 5\n")) << game.errors();
    EXPECT_FALSE(screen->IsShow());
    EXPECT_EQ(game.state(), "MainUI");
}

}  // namespace
