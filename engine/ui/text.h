#pragma once
// A text widget: set at its font size (in canvas units) inside its rectangle, aligned, broken at "\n"
// and, when wrapping, at the rectangle's width. The font size is never shrunk to fit.
#include <string>
#include <string_view>

#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"

namespace engine::core {
class ComponentTypes;
}
namespace engine::render {
class TextLayout;
struct TextStyle;
}  // namespace engine::render

namespace engine::ui {

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment) { alignment_ = alignment; }
    bool wraps() const { return wrap_; }
    void setWrap(bool wrap) { wrap_ = wrap; }
    bool bold() const { return bold_; }
    void setBold(bool bold) { bold_ = bold; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; }
    // A line that does not wrap and is wider than the rectangle shows its end after "…", as a text
    // field keeps the place being typed at in view; text() stays whole.
    static constexpr std::string_view kEllipsis = "…";
    bool keepsEndInView() const { return keepEndInView_; }
    void setKeepEndInView(bool keep) { keepEndInView_ = keep; }

    void draw(DrawContext& context) override;

    static void describe(core::ComponentTypes& types);

private:
    // What is drawn of text_ in `style` within `width` pixels; worked out again only when one
    // of them changed, since measuring lays the text out.
    const std::string& shownWithin(render::TextLayout& layout, const render::TextStyle& style, float width);

    std::string text_;
    int fontSize_ = 14;
    Alignment alignment_ = Alignment::TopLeft;
    bool wrap_ = true;
    bool bold_ = false;
    float lineSpacing_ = 1;
    bool keepEndInView_ = false;
    struct Shown {
        std::string text;  // text_ it was worked out for
        int size = 0;
        bool bold = false;
        float width = -1;
        std::string shown;
    } shown_;
};

}  // namespace engine::ui
