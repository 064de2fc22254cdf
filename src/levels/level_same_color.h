#pragma once
// The same-colour level: every cell shows one of four colours and a touch moves it on to the next
// colour of the cycle red, green, yellow, blue. When all cells agree the player scores a point and
// the cells are dealt new random colours.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "src/core/level_base.h"
#include "src/levels/text_button.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class LevelSameColor : public core::LevelBase {
public:
    engine::core::Ref<engine::ui::Text> scoreText;
    // The cells, in the order in which they are compared.
    std::vector<engine::core::Ref<TextButton>> tbList;
    // The four colours in cycle order; every reset sets them.
    std::vector<engine::core::Colour> colorList;

    void ResetLevel() override;
    void InitColorList();
    // A new random deal; it may by chance be all one colour, which scores only after a later touch.
    void InitTBList();
    engine::core::Colour GetRandomColor();
    // The colour after `curColor` in the cycle; the first one for a colour outside it.
    engine::core::Colour GetNextColor(engine::core::Colour curColor) const;
    void JudgeSame();
    void AddScore();
    void UpdateScore();
    // The touch of cell `index` (after the cell's own sound); every touch is a valid move.
    void OnTbDown(int index);

    static void describe(engine::core::ComponentTypes& types);
};

}  // namespace game::levels
