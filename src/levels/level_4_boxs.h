#pragma once
// The four-boxes level: of a grid of hidden cells exactly four are shown; touching a shown cell hides
// it, scores one point and shows another hidden cell at random. Newly shown cells take their colour
// from a cycle that keeps running across attempts.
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

class Level4Boxs : public core::LevelBase {
public:
    // The cells in a fixed order; a tap shows a new cell before the tapped one is hidden, so the
    // scene provides at least five.
    std::vector<engine::core::Ref<TextButton>> tbList;
    engine::core::Ref<engine::ui::Text> countText;

    void ResetLevel() override;
    void InitTbList();
    void InitColorList();
    void InitActiveTB();
    // Shows one hidden cell, chosen uniformly, in the next colour of the cycle.
    void GetNextActiveTB();
    engine::core::Colour GetNextColor();
    void UpdateScore();
    // The touch of cell `index` (after the cell's own sound); only a shown cell scores.
    void OnTbDown(int index);

    const std::vector<int>& UnActiveIndexList() const { return unActiveIndexList; }
    const std::vector<int>& ActiveIndexList() const { return activeIndexList; }

    static void describe(engine::core::ComponentTypes& types);

private:
    std::vector<int> unActiveIndexList;
    std::vector<int> activeIndexList;
    std::vector<engine::core::Colour> colorList;
    // Set only at construction: the cycle continues across resets.
    int colorIndex = 0;
    int colorShowTime = 10;
    int curColorShowTime = 0;
};

}  // namespace game::levels
