#pragma once
// Draws the colour-blind aid's symbol on a colour cell: one distinct shape for each colour of the
// colour levels, following the cell's face colour, shown only while the aid is on. It reads the face
// colour and never writes it, so the levels' colour rules are untouched.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class ColourSymbol : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Image> face;
    engine::core::Ref<engine::ui::Image> symbol;

    // The symbol's picture for a colour of the colour levels; empty for any other colour.
    static std::string_view SymbolFor(engine::core::Colour colour);

    static void describe(engine::core::ComponentTypes& types);

protected:
    void afterFrameUpdates() override;

private:
    bool shownOnce_ = false;
    engine::core::Colour shownFor_{};
};

}  // namespace game::levels
