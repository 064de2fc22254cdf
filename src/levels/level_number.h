#pragma once
// The 1-2-3-4 level: a page of numbered cells to touch in ascending order. A correct touch hides the
// cell and scores; after the last number of a page all cells come back, 0.3 s later, with the next
// page's numbers (cell i always holds the i-th number of its page).
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "src/core/level_base.h"
#include "src/levels/text_button.h"
#include "src/levels/wrong_tap_shake.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class LevelNumber : public core::LevelBase {
public:
    engine::core::Ref<engine::ui::Text> scoreText;
    // Shaken on a wrong tap; a look only, the tap still does nothing else.
    engine::core::Ref<WrongTapShake> wrongTapShake;
    // Exactly one page of cells; where each sits on screen is scene data.
    std::vector<engine::core::Ref<TextButton>> tbList;

    void ResetLevel() override;
    void UpdateScore();
    // Shows every cell with the current page's numbers.
    void InitTbList();
    // The touch of cell `index` (after the cell's own sound); only the next number counts.
    void OnTbDown(int index);

    int CurNumber() const { return curNumber; }
    int PageIndex() const { return pageIndex; }

    static void describe(engine::core::ComponentTypes& types);

private:
    int curNumber = 1;
    int pageIndex = 0;
    int pageCount = 25;
};

}  // namespace game::levels
