/*
 * Draws a sprite, or a plain tinted rectangle, by translating the widget's settings into one
 * renderer call. Each draw looks the sprite up by path, works out where the rectangle lands in
 * output pixels, and then fills a SpriteDraw with the tint, mode, borders and fill. The widget
 * keeps the path rather than the loaded sprite, so a changed path shows at the next draw.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_placement.h"
#include "engine/ui/sprite_source.h"

namespace engine::ui {

namespace {

render::DrawMode renderDrawMode(ImageMode mode) {
    switch (mode) {
        case ImageMode::Simple:
            return render::DrawMode::Simple;
        case ImageMode::Sliced:
            return render::DrawMode::Sliced;
        case ImageMode::Tiled:
            return render::DrawMode::Tiled;
        case ImageMode::Filled:
            return render::DrawMode::Filled;
    }
    // Reached only by a value outside the named modes, which then draws as a simple sprite.
    return render::DrawMode::Simple;
}

render::FillDirection renderFillDirection(FillDirection direction) {
    switch (direction) {
        case FillDirection::LeftToRight:
            return render::FillDirection::LeftToRight;
        case FillDirection::RightToLeft:
            return render::FillDirection::RightToLeft;
        case FillDirection::TopToBottom:
            return render::FillDirection::TopToBottom;
        case FillDirection::BottomToTop:
            return render::FillDirection::BottomToTop;
        case FillDirection::ClockwiseFromTop:
            return render::FillDirection::ClockwiseFromTop;
    }
    return render::FillDirection::LeftToRight;
}

}  // namespace

bool Image::setNativeSize() {
    core::Engine* e = engine();
    if (sprite_.empty() || !e) return false;
    std::shared_ptr<const render::Sprite> picture = e->service<SpriteSource>().find(sprite_);
    if (!picture) return false;
    RectTransform& t = rectTransform();
    // Size delta is added to the span between the anchors, so that span must be zero for it to be
    // the whole size. With anchors stretched over a 200 wide parent, a 64 wide sprite would come
    // out 264 wide. The anchored position is kept, now measured from the minimum anchor.
    t.setAnchors(t.anchorMin(), t.anchorMin());
    t.setSizeDelta({static_cast<float>(picture->size().width), static_cast<float>(picture->size().height)});
    return true;
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::draw(DrawContext& context) {
    // Holds a share of the sprite until drawSprite returns, because drawn is only a raw pointer
    // into it.
    std::shared_ptr<const render::Sprite> picture;
    const render::Sprite* drawn = &context.sprites.white();
    if (!sprite_.empty()) {
        picture = context.sprites.find(sprite_);
        // A named sprite that isn't found draws nothing, whereas an empty path draws the white
        // sprite in the widget's colour.
        if (!picture) return;
        drawn = picture.get();
    }
    const ScreenPlacement placement = ScreenPlacement::of(rectTransform(), context.pixelsPerPoint);
    // An empty destination ends the draw before any renderer call.
    if (placement.destination.empty()) return;

    render::SpriteDraw d;
    d.destination = placement.destination;
    d.rotation = placement.rotation;
    d.flipVertical = placement.flipVertical;
    d.tint = drawColour();
    d.greyscale = grey_;
    // A plain rectangle has no borders to keep and nothing to repeat.
    d.mode = picture || mode_ == ImageMode::Filled ? renderDrawMode(mode_) : render::DrawMode::Simple;
    d.borders = {sliceBorders_.left, sliceBorders_.top, sliceBorders_.right, sliceBorders_.bottom};
    d.pixelScale = placement.scale;  // one sprite pixel is one canvas unit
    d.fillAmount = fillAmount_;
    d.fillDirection = renderFillDirection(fillDirection_);
    context.renderer.drawSprite(*drawn, d);
}

void Image::describe(core::ComponentTypes& types) {
    types.add<Image>("Image")
        .field<core::Colour>("colour", &Image::colour_)
        .field<bool>("raycastTarget", &Image::raycastTarget_)
        .field("sprite", &Image::sprite_)
        .field("mode", &Image::mode_)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillDirection", &Image::fillDirection_)
        .field("sliceBorders", &Image::sliceBorders_)
        .field<bool>("grey", &Image::grey_);
}

}  // namespace engine::ui
