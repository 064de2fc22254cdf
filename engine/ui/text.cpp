/*
 * Draws a text widget by turning its fields into a renderer text style and handing that over with
 * the placement worked out from its rectangle transform. Sizes are converted from canvas units to
 * output pixels first, so measuring and drawing use the same style. A line that must keep its end
 * in view goes through a cached search for the longest ending that fits. The field registration at
 * the end exposes the settings but not that cache.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_types.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/text_layout.h"
#include "engine/render/utf8.h"
#include "engine/ui/screen_placement.h"

namespace engine::ui {

void Text::draw(DrawContext& context) {
    if (text_.empty()) return;
    const ScreenPlacement placement = ScreenPlacement::of(rectTransform(), context.pixelsPerPoint);
    if (placement.destination.empty()) return;

    render::TextStyle style;
    // At scale 2 a font size of 14 becomes 28 pixels; a tiny scale that would round to 0 is held
    // at 1.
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
    // Both branches are references to members, so the string is not copied for the frame.
    const std::string& shown = keepEndInView_ && !wrap_ ? shownWithin(context.renderer.textLayout(), style,
                                                                      placement.destination.width)
                                                        : text_;
    context.renderer.drawText(shown, style, placement.destination, placement.rotation);
}

const std::string& Text::shownWithin(render::TextLayout& layout, const render::TextStyle& style,
                                     float width) {
    if (shown_.text == text_ && shown_.size == style.size && shown_.bold == style.bold &&
        shown_.width == width)
        return shown_.shown;
    // The key is stored with the whole text as its answer, which the early return below relies on.
    shown_ = {text_, style.size, style.bold, width, text_};
    auto fits = [&](std::string_view line) {
        return static_cast<float>(layout.measure(line, style).width) <= width;
    };
    if (fits(text_)) return shown_.shown;
    // The longest end that fits after the ellipsis: a shorter end is never wider, so halve the range.
    // Past the last character only the ellipsis is left.
    const std::vector<render::Utf8Char> chars = render::decodeUtf8(text_);
    // Cuts at a decoded character's byte offset, so a multi-byte character is never split.
    auto ending = [&](size_t from) {
        return std::string(kEllipsis) +
               (from < chars.size() ? text_.substr(chars[from].offset) : std::string());
    };
    // Starts at 1 because the whole text did not fit. With 5 characters where endings fit from
    // index 3, the range goes 1..5, 1..3, 3..3. The upper bound is never measured, so the ellipsis
    // alone is returned even if it is too wide.
    size_t low = 1, high = chars.size();
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (fits(ending(mid)))
            high = mid;
        else
            low = mid + 1;
    }
    shown_.shown = ending(low);
    return shown_.shown;
}

void Text::describe(core::ComponentTypes& types) {
    // Fields with a spelled-out type are inherited, so their member pointers belong to a base
    // class.
    types.add<Text>("Text")
        .field<core::Colour>("colour", &Text::colour_)
        .field<bool>("raycastTarget", &Text::raycastTarget_)
        .field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_)
        .field("alignment", &Text::alignment_)
        .field("wrap", &Text::wrap_)
        .field("bold", &Text::bold_)
        .field("lineSpacing", &Text::lineSpacing_)
        .field("keepEndInView", &Text::keepEndInView_)
        .field<bool>("grey", &Text::grey_);
}

}  // namespace engine::ui
