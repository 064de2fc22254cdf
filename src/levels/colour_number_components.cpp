/*
 * Passes one registry through the describe function of each colour and number level, so a new
 * level of this group needs its own call here.
 */
#include "src/levels/colour_number_components.h"

#include "src/levels/level_4_boxs.h"
#include "src/levels/level_fast_number.h"
#include "src/levels/level_number.h"
#include "src/levels/level_same_color.h"

namespace game::levels {

void registerLevelComponentsColourNumber(engine::core::ComponentTypes& types) {
    Level4Boxs::describe(types);
    LevelSameColor::describe(types);
    LevelNumber::describe(types);
    LevelFastNumber::describe(types);
}

}  // namespace game::levels
