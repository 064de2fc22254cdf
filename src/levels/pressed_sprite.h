#pragma once
// Swaps a button's picture for its pressed picture while a pointer holds the button, and moves the
// caption with the face of the picture.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class PressedSprite : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Button> button;
    engine::core::Ref<engine::ui::Image> image;
    std::string pressedSprite;
    // The caption, and how far it moves while pressed.
    engine::core::Ref<engine::ui::RectTransform> caption;
    engine::core::Vec2 captionOffset{};

    static void describe(engine::core::ComponentTypes& types);

protected:
    void afterFrameUpdates() override;

private:
    std::string normalSprite_;
    bool pressed_ = false;
};

}  // namespace game::levels
