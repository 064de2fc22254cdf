#pragma once
// Another placement of its object for a screen wider than it is tall. The object's own rectangle
// transform (and grid layout and image, when it has them) hold the portrait placement, which a square
// screen keeps too; scene data gives here only the values that differ on a landscape screen, a wide
// picture among them. Applied once, when the object first comes alive, as the canvas's own adaptation
// is: a later turn of the screen is not followed.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::core {
class ComponentTypes;
}

namespace engine::ui {

class LandscapeLayout : public core::Component {
public:
    // A screen of this size takes the landscape placement.
    static bool isLandscape(core::Vec2 screenSize) { return screenSize.x > screenSize.y; }

    // Puts the landscape values onto the object's rectangle and grid.
    void apply();

    static void describe(core::ComponentTypes& types);

protected:
    void onCreated() override;

private:
    std::optional<core::Vec2> anchorMin_;
    std::optional<core::Vec2> anchorMax_;
    std::optional<core::Vec2> pivot_;
    std::optional<core::Vec2> sizeDelta_;
    std::optional<core::Vec2> anchoredPosition_;
    std::optional<float> scale_;  // the object's local scale, the same on both axes
    std::optional<int> columnCount_;
    std::optional<core::Vec2> cellSize_;
    std::optional<core::Vec2> spacing_;
    std::optional<std::string> sprite_;
};

}  // namespace engine::ui
