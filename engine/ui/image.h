#pragma once
// A picture widget: a sprite by resource path (none: a plain rectangle in the colour), drawn whole,
// sliced (borders kept, middle stretched), tiled, or filled in part (bars and clocks).
#include <array>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/ui/borders.h"
#include "engine/ui/graphic.h"

namespace engine::core {
class ComponentTypes;
}

namespace engine::ui {

enum class ImageMode { Simple, Sliced, Tiled, Filled };
enum class FillDirection { LeftToRight, RightToLeft, TopToBottom, BottomToTop, ClockwiseFromTop };

class Image : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string resourcePath) { sprite_ = std::move(resourcePath); }
    // Sizes the rectangle to the sprite's own pixel size (the anchors drawn together to hold it). False,
    // changing nothing, when there is no sprite or it cannot be read.
    bool setNativeSize();

    ImageMode mode() const { return mode_; }
    void setMode(ImageMode mode) { mode_ = mode; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);
    FillDirection fillDirection() const { return fillDirection_; }
    void setFillDirection(FillDirection direction) { fillDirection_ = direction; }
    // In the sprite's own pixels.
    Borders sliceBorders() const { return sliceBorders_; }
    void setSliceBorders(Borders borders) { sliceBorders_ = borders; }

    void draw(DrawContext& context) override;

    static void describe(core::ComponentTypes& types);

private:
    std::string sprite_;
    ImageMode mode_ = ImageMode::Simple;
    float fillAmount_ = 1;
    FillDirection fillDirection_ = FillDirection::LeftToRight;
    Borders sliceBorders_;
};

}  // namespace engine::ui

template <>
struct engine::core::EnumNames<engine::ui::ImageMode> {
    static constexpr bool known = true;
    static constexpr auto last = engine::ui::ImageMode::Filled;
    static constexpr std::array<std::string_view, 4> names() {
        return {"Simple", "Sliced", "Tiled", "Filled"};
    }
};

template <>
struct engine::core::EnumNames<engine::ui::FillDirection> {
    static constexpr bool known = true;
    static constexpr auto last = engine::ui::FillDirection::ClockwiseFromTop;
    static constexpr std::array<std::string_view, 5> names() {
        return {"LeftToRight", "RightToLeft", "TopToBottom", "BottomToTop", "ClockwiseFromTop"};
    }
};
