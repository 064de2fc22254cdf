/*
 * Passes one component registry to the static describe function of each class listed, so that a
 * class's name, fields and methods stay declared beside its own code, as in
 * LevelClickOnTheButton::describe.
 */
#include "src/levels/level_components.h"

#include "src/levels/button_down.h"
#include "src/levels/button_press.h"
#include "src/levels/colour_symbol.h"
#include "src/levels/conveyor_slide.h"
#include "src/levels/level_click_on_the_button.h"
#include "src/levels/picture_flash.h"
#include "src/levels/pressed_shade.h"
#include "src/levels/pressed_sprite.h"
#include "src/levels/score_pop.h"
#include "src/levels/text_button.h"
#include "src/levels/wrong_tap_shake.h"

namespace game::levels {

// The list is kept by hand: a class is added to `types` here only if it has its own line.
void registerLevelComponents(engine::core::ComponentTypes& types) {
    ButtonDown::describe(types);
    ButtonPress::describe(types);
    TextButton::describe(types);
    LevelClickOnTheButton::describe(types);
    PictureFlash::describe(types);
    WrongTapShake::describe(types);
    ConveyorSlide::describe(types);
    PressedShade::describe(types);
    PressedSprite::describe(types);
    ColourSymbol::describe(types);
    ScorePop::describe(types);
}

}  // namespace game::levels
