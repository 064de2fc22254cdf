#pragma once
// Places the active children of its object in a grid of equal cells, in child order, a fixed number
// of columns wide, starting at a chosen corner. The block of cells sits inside the padded rectangle as
// the child alignment says. Children are anchored to the grid's upper-left corner and sized to a cell.
// Layout runs before every hit test and draw, and at once through layout().
#include <array>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/ui/alignment.h"
#include "engine/ui/borders.h"
#include "engine/ui/rect.h"

namespace engine::core {
class ComponentTypes;
}

namespace engine::ui {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };

class GridLayout : public core::Component {
public:
    GridLayout() { markKind(core::kind_bit::gridLayout); }
    core::Vec2 cellSize() const { return cellSize_; }
    void setCellSize(core::Vec2 size) { cellSize_ = size; }
    core::Vec2 spacing() const { return spacing_; }
    void setSpacing(core::Vec2 spacing) { spacing_ = spacing; }
    GridCorner startCorner() const { return startCorner_; }
    void setStartCorner(GridCorner corner) { startCorner_ = corner; }
    int columnCount() const { return columnCount_; }
    void setColumnCount(int columns) { columnCount_ = columns; }
    Alignment childAlignment() const { return childAlignment_; }
    void setChildAlignment(Alignment alignment) { childAlignment_ = alignment; }
    Borders padding() const { return padding_; }
    void setPadding(Borders padding) { padding_ = padding; }

    void layout();
    // The same inside the grid's rectangle as the frame's layout already knows it.
    void layout(const Rect& area);

    static void describe(core::ComponentTypes& types);

protected:
    void onEnabled() override { layout(); }

private:
    core::Vec2 cellSize_{100, 100};
    core::Vec2 spacing_{};
    GridCorner startCorner_ = GridCorner::UpperLeft;
    int columnCount_ = 2;
    Alignment childAlignment_ = Alignment::TopLeft;
    Borders padding_;
};

}  // namespace engine::ui

template <>
struct engine::core::IndexedKind<engine::ui::GridLayout> {
    static constexpr bool indexed = true;
    static constexpr uint32_t bit = kind_bit::gridLayout;
};

template <>
struct engine::core::EnumNames<engine::ui::GridCorner> {
    static constexpr bool known = true;
    static constexpr auto last = engine::ui::GridCorner::LowerRight;
    static constexpr std::array<std::string_view, 4> names() {
        return {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
    }
};
