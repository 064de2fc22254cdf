/*
 * Once a frame, after the updates, compares the face's colour with the one last handled and, when
 * it differs, looks up the matching picture and shows or hides the mark. While the aid is off the
 * mark is kept inactive.
 */
#include "src/levels/colour_symbol.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "src/foundation/colour_blind_aid.h"
#include "src/levels/level_colours.h"

namespace game::levels {

namespace {

const std::array<std::pair<engine::core::Colour, std::string_view>, 6> kSymbols{{
    {level_colours::red, "UI/Art/Game/SymbolCircle"},
    {level_colours::green, "UI/Art/Game/SymbolTriangle"},
    {level_colours::yellow, "UI/Art/Game/SymbolSquare"},
    {level_colours::blue, "UI/Art/Game/SymbolDiamond"},
    {level_colours::cyan, "UI/Art/Game/SymbolStar"},
    {level_colours::magenta, "UI/Art/Game/SymbolCross"},
}};

}  // namespace

// A colour must equal a table entry; a blended or faded one finds nothing, and the caller then
// hides the mark.
std::string_view ColourSymbol::SymbolFor(engine::core::Colour colour) {
    for (const auto& [known, picture] : kSymbols)
        if (known == colour) return picture;
    return {};
}

void ColourSymbol::afterFrameUpdates() {
    engine::ui::Image* mark = symbol.get();
    const engine::ui::Image* cell = face.get();
    if (!mark || !cell) return;
    engine::core::SceneObject& object = mark->sceneObject();
    if (!foundation::ColourBlindAid::Instance()->On()) {
        if (object.activeSelf()) object.setActive(false);
        // Forgetting the last colour makes the mark return when the aid is switched on again, even
        // if the face has not changed meanwhile.
        shownOnce_ = false;
        return;
    }
    const engine::core::Colour colour = cell->colour();
    if (shownOnce_ && colour == shownFor_) return;
    shownOnce_ = true;
    shownFor_ = colour;
    const std::string_view picture = SymbolFor(colour);
    if (!picture.empty() && mark->sprite() != picture) mark->setSprite(std::string(picture));
    object.setActive(!picture.empty());
}

void ColourSymbol::describe(engine::core::ComponentTypes& types) {
    types.add<ColourSymbol>("ColourSymbol")
        .field("face", &ColourSymbol::face)
        .field("symbol", &ColourSymbol::symbol);
}

}  // namespace game::levels
