/*
 * Checks where a grid puts its children and how large it makes them. The fixture builds one grid
 * with three cells, and corners() runs the layout and reads back each cell's upper-left screen
 * corner, so tests change one setting and compare positions. The last test leaves the layout call
 * out and goes through hit-testing to show that it happens by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/grid_layout.h"
#include "unit/ui/ui_test_support.h"

using engine::core::SceneObject;
using engine::core::Vec2;
using engine::ui::Alignment;
using engine::ui::GridCorner;
using engine::ui::GridLayout;
using engine::ui::RectTransform;

namespace {

class UiGrid : public ui_test::UiFixture {
protected:
    // A 300 x 300 grid at the screen's upper-left corner: 100-point cells, 10 apart, two columns.
    UiGrid() {
        gridObject = place(canvasObject, "grid", 0, 0, 300, 300);
        grid = gridObject->addComponent<GridLayout>();
        grid->setCellSize({100, 100});
        grid->setSpacing({10, 10});
        grid->setColumnCount(2);
        // The cells start far outside the grid at an odd size, so a right position or size can
        // only come from the layout.
        for (int i = 0; i < 3; ++i)
            cells.push_back(place(gridObject, "cell" + std::to_string(i), 500, 500, 7, 7));
    }
    // Each cell's upper-left corner on screen.
    std::vector<Vec2> corners() {
        // Lays out first, then rounds away floating-point error so that corners can be compared
        // exactly.
        grid->layout();
        std::vector<Vec2> out;
        for (SceneObject* c : cells) {
            const auto corner = RectTransform::of(*c).screenCorners()[1];
            out.push_back({std::round(corner.x), std::round(corner.y)});
        }
        return out;
    }
    SceneObject* gridObject;
    GridLayout* grid;
    std::vector<SceneObject*> cells;
};

struct CornerCase {
    const char* name;
    GridCorner corner;
    std::vector<Vec2> expected;
};

class UiGridCorners : public UiGrid, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(UiGridCorners, FillsFromTheStartCorner) {
    grid->setStartCorner(GetParam().corner);
    EXPECT_EQ(corners(), GetParam().expected);
    for (SceneObject* c : cells) EXPECT_EQ(RectTransform::of(*c).size(), (Vec2{100, 100}));
}

// Cells step by 110, the 100 of a cell plus the 10 of spacing, and the third opens a second row.
// Starting at the lower right puts the first at (110, 110), the next to its left and the third
// above the first.
INSTANTIATE_TEST_SUITE_P(
    Corners, UiGridCorners,
    ::testing::Values(CornerCase{"upperLeft", GridCorner::UpperLeft, {{0, 0}, {110, 0}, {0, 110}}},
                      CornerCase{"upperRight", GridCorner::UpperRight, {{110, 0}, {0, 0}, {110, 110}}},
                      CornerCase{"lowerLeft", GridCorner::LowerLeft, {{0, 110}, {110, 110}, {0, 0}}},
                      CornerCase{"lowerRight", GridCorner::LowerRight, {{110, 110}, {0, 110}, {110, 0}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(UiGrid, InactiveChildrenTakeNoCell) {
    cells[1]->setActive(false);
    const auto at = corners();
    EXPECT_EQ(at[0], (Vec2{0, 0}));
    // cell2 moves up into the second slot, which the hidden cell1 would have had.
    EXPECT_EQ(at[2], (Vec2{110, 0}));
}

TEST_F(UiGrid, BlockSitsInsideThePaddingByChildAlignment) {
    grid->setChildAlignment(Alignment::Centre);
    // The block is 210 x 210 inside 300 x 300.
    EXPECT_EQ(corners()[0], (Vec2{45, 45}));
    // The padding runs left, top, right, bottom. Aligned to the lower right, the block starts at
    // 300 - 20 - 210 = 70 across and 300 - 10 - 210 = 80 down.
    grid->setChildAlignment(Alignment::BottomRight);
    grid->setPadding({0, 0, 20, 10});
    EXPECT_EQ(corners()[0], (Vec2{70, 80}));
    grid->setChildAlignment(Alignment::TopLeft);
    grid->setPadding({10, 20, 0, 0});
    EXPECT_EQ(corners()[0], (Vec2{10, 20}));
}

TEST_F(UiGrid, LaysOutBeforeHitTestingWithoutBeingAsked) {
    // Hit-testing finds graphics, so the bare cells need an image before a pointer can land on
    // them.
    for (SceneObject* c : cells) c->addComponent<engine::ui::Image>();
    auto& events = engine.service<engine::ui::EventSystem>();
    cells[0]->setActive(false);
    // cell1 now takes the first cell, without anyone calling layout().
    SceneObject* hit = events.hitTest({50, 50});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "cell1");
}

}  // namespace
