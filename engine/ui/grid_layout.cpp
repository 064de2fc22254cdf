/*
 * Arranges an object's active children as a block of equal cells by writing each child's anchors,
 * size and anchored position. Two passes over the children share one filter: the first count fixes
 * the columns, rows and block size, and the second turns each cell's index into a slot. The grid's
 * own rectangle is only read, so a block too large for it overflows.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void GridLayout::layout() {
    layout(RectTransform::of(sceneObject()).rect());
}

void GridLayout::layout(const Rect& area) {
    core::SceneObject& object = sceneObject();
    // Counted first and placed in a second pass: layout runs every frame and must not allocate.
    auto isCell = [](const core::SceneObject& child) {
        return child.activeSelf() && !child.isDestroyPending();
    };
    int count = 0;
    for (size_t i = 0; i < object.childCount(); ++i) count += isCell(*object.child(i)) ? 1 : 0;
    if (count == 0) return;

    // A column count below 1 acts as 1, and one above the cell count shrinks to it, so 3 cells in
    // 5 columns align as a block 3 wide.
    const int columns = std::min(std::max(1, columnCount_), count);
    // Rounds up: 7 cells in 3 columns need 3 rows.
    const int rows = (count + columns - 1) / columns;
    const core::Vec2 step = cellSize_ + spacing_;
    // The last column and row have no gap after them: 3 columns of 100 with spacing 10 give 330 -
    // 10 = 320.
    const core::Vec2 block{static_cast<float>(columns) * step.x - spacing_.x,
                           static_cast<float>(rows) * step.y - spacing_.y};

    // Offsets from the grid rectangle's upper-left corner, x right and y up.
    const float innerWidth = area.width() - padding_.left - padding_.right;
    const float innerHeight = area.height() - padding_.top - padding_.bottom;
    const float blockLeft = padding_.left + (innerWidth - block.x) * horizontalFraction(childAlignment_);
    const float blockTop =
        -padding_.top - (innerHeight - block.y) * (1.0f - verticalFraction(childAlignment_));

    const bool fromRight = startCorner_ == GridCorner::UpperRight || startCorner_ == GridCorner::LowerRight;
    const bool fromBottom = startCorner_ == GridCorner::LowerLeft || startCorner_ == GridCorner::LowerRight;
    int cellIndex = 0;
    for (size_t c = 0; c < object.childCount(); ++c) {
        core::SceneObject& child = *object.child(c);
        if (!isCell(child)) continue;
        const int i = cellIndex++;
        int column = i % columns;
        int row = i / columns;
        // Mirroring the slot leaves the child order alone, and gaps in a part-filled row fall on
        // the side away from the start corner.
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        const float left = blockLeft + static_cast<float>(column) * step.x;
        const float top = blockTop - static_cast<float>(row) * step.y;
        RectTransform& cell = RectTransform::of(child);
        const core::Vec2 pivot = cell.pivot();
        cell.setAnchors({0, 1}, {0, 1});
        cell.setSizeDelta(cellSize_);
        // The anchored position places the pivot, not the corner: a 100 by 100 cell at left 0, top
        // 0 with a centred pivot gets (50, -50).
        cell.setAnchoredPosition({left + pivot.x * cellSize_.x, top - (1.0f - pivot.y) * cellSize_.y});
    }
}

void GridLayout::describe(core::ComponentTypes& types) {
    types.add<GridLayout>("GridLayout")
        .field("cellSize", &GridLayout::cellSize_)
        .field("spacing", &GridLayout::spacing_)
        .field("startCorner", &GridLayout::startCorner_)
        .field("columnCount", &GridLayout::columnCount_)
        .field("childAlignment", &GridLayout::childAlignment_)
        .field("padding", &GridLayout::padding_);
}

}  // namespace engine::ui
