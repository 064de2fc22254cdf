#include "src/levels/level_components.h"

#include "src/levels/button_down.h"
#include "src/levels/button_press.h"
#include "src/levels/level_click_on_the_button.h"
#include "src/levels/text_button.h"

namespace game::levels {

void registerLevelComponents(engine::core::ComponentTypes& types) {
    ButtonDown::describe(types);
    ButtonPress::describe(types);
    TextButton::describe(types);
    LevelClickOnTheButton::describe(types);
}

}  // namespace game::levels
