#pragma once
// One bar of the bar chart: its number and a bar image whose rectangle height is the bar's height.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class CurueItem : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Image> barImage;
    engine::core::Ref<engine::ui::Text> indexText;

    // The bar keeps its width.
    void Init(int index, float _value, engine::core::Colour _color);

    static void describe(engine::core::ComponentTypes& types);
};

}  // namespace game::ui
