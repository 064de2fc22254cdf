#pragma once
// The labelled, coloured cell of the grid levels. It reacts the moment a finger touches it (through
// the ButtonDown on its object), playing "Audio_btn" and then calling the one callback given to Init.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/levels/button_down.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class TextButton : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Text> text;
    // The face; the grid levels colour it.
    engine::core::Ref<engine::ui::Image> image;
    // Found on the same object by the first Init when the scene leaves it unset.
    engine::core::Ref<ButtonDown> btnDown;

    // Sets the label and replaces any earlier callback (listeners wired in the scene stay).
    void Init(std::string str, std::function<void()> callBack);

    static void describe(engine::core::ComponentTypes& types);
};

}  // namespace game::levels
