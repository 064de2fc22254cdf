#include "src/ui/curue_item.h"

#include <string>

#include "engine/core/component_types.h"
#include "engine/ui/rect_transform.h"

namespace game::ui {

void CurueItem::Init(int index, float _value, engine::core::Colour _color) {
    if (engine::ui::Text* text = indexText.get()) text->setText(std::to_string(index));
    engine::ui::Image* bar = barImage.get();
    if (!bar) return;
    // The height is what the anchors give plus the size delta; only the delta is ours to set.
    engine::ui::RectTransform& rect = bar->rectTransform();
    const engine::core::Vec2 delta = rect.sizeDelta();
    rect.setSizeDelta({delta.x, delta.y + (_value - rect.size().y)});
    bar->setColour(_color);
}

void CurueItem::describe(engine::core::ComponentTypes& types) {
    types.add<CurueItem>("CurueItem")
        .field("barImage", &CurueItem::barImage)
        .field("indexText", &CurueItem::indexText);
}

}  // namespace game::ui
