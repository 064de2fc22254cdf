/*
 * Draws a text widget by translating its settings into a render style and handing that to the
 * renderer with the rectangle's placement in output pixels. The placement is worked out first,
 * since the font size and the wrap width both depend on it. A separate step names the widget's
 * fields for a component registry.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_types.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/ui/screen_placement.h"

namespace engine::ui {

void Text::draw(DrawContext& context) {
    if (text_.empty()) return;
    const ScreenPlacement placement = ScreenPlacement::of(rectTransform(), context.pixelsPerPoint);
    if (placement.destination.empty()) return;

    render::TextStyle style;
    // Font size 14 at a scale of 1.5 gives 21 pixels; the floor of 1 keeps a tiny scale from
    // rounding to 0.
    style.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * placement.scale)));
    style.colour = grey_ ? render::greyscaled(drawColour()) : drawColour();
    style.bold = bold_;
    const float across = horizontalFraction(alignment_);
    style.horizontal = across == 0      ? render::HorizontalAlign::Left
                       : across == 1.0f ? render::HorizontalAlign::Right
                                        : render::HorizontalAlign::Centre;
    const float up = verticalFraction(alignment_);
    style.vertical = up == 1.0f ? render::VerticalAlign::Top
                     : up == 0  ? render::VerticalAlign::Bottom
                                : render::VerticalAlign::Middle;
    if (wrap_) style.wrapWidth = placement.destination.width;
    style.lineSpacing = lineSpacing_;
    context.renderer.drawText(text_, style, placement.destination, placement.rotation);
}

void Text::describe(core::ComponentTypes& types) {
    // colour_, raycastTarget_ and grey_ are inherited, so their pointers are to base class members
    // and the field type is spelled out.
    types.add<Text>("Text")
        .field<core::Colour>("colour", &Text::colour_)
        .field<bool>("raycastTarget", &Text::raycastTarget_)
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_)
        .field("alignment", &Text::alignment_)
        .field("wrap", &Text::wrap_)
        .field("bold", &Text::bold_)
        .field("lineSpacing", &Text::lineSpacing_)
        .field<bool>("grey", &Text::grey_);
}

}  // namespace engine::ui
