#pragma once
// A text widget: set at its font size (in canvas units) inside its rectangle, aligned, broken at "\n"
// and, when wrapping, at the rectangle's width. The font size is never shrunk to fit.
#include <string>

#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"

namespace engine::core {
class ComponentTypes;
}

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

    void draw(DrawContext& context) override;

    static void describe(core::ComponentTypes& types);

private:
    std::string text_;
    int fontSize_ = 14;
    Alignment alignment_ = Alignment::TopLeft;
    bool wrap_ = true;
    bool bold_ = false;
    float lineSpacing_ = 1;
};

}  // namespace engine::ui
