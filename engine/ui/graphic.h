#pragma once
// The common base of drawn widgets (Image, Text): a colour that tweens can animate, whether pointer
// events hit it, a state tint (a button's pressed look) multiplied in when drawing, and a grey look
// (drawn as its luminance) for disabled things.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/tintable.h"

namespace engine::render {
class Renderer;
}

namespace engine::ui {

class RectTransform;
class SpriteSource;

struct DrawContext {
    render::Renderer& renderer;
    SpriteSource& sprites;
    float pixelsPerPoint = 1;  // output pixels per screen point
};

class Graphic : public core::Component, public core::Tintable {
public:
    Graphic() { markKind(core::kind_bit::graphic); }
    core::Colour colour() const override { return colour_; }
    void setColour(core::Colour colour) override { colour_ = colour; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    core::Colour stateTint() const { return stateTint_; }
    void setStateTint(core::Colour tint) { stateTint_ = tint; }
    bool isGrey() const { return grey_; }
    void setGrey(bool grey) { grey_ = grey; }

    RectTransform& rectTransform() const;
    // Whether a screen point falls on this widget as drawn.
    bool containsScreenPoint(core::Vec2 screen) const;

    virtual void draw(DrawContext& context) = 0;

protected:
    core::Colour colour_;
    bool raycastTarget_ = true;
    bool grey_ = false;

    // Colour times state tint.
    core::Colour drawColour() const;

private:
    core::Colour stateTint_;
};

}  // namespace engine::ui

template <>
struct engine::core::IndexedKind<engine::ui::Graphic> {
    static constexpr bool indexed = true;
    static constexpr uint32_t bit = kind_bit::graphic;
};
