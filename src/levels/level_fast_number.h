#pragma once
// The number race: seven digit slots move like a conveyor over a keypad of ten keys. Pressing the
// key of the centre digit scores and shifts the row one slot left, bringing in a new random digit on
// the right; any other key does nothing beyond its sound.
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

class LevelFastNumber : public core::LevelBase {
public:
    // The keypad: keys 1 to 9, then 0 on the last key.
    std::vector<engine::core::Ref<TextButton>> tbList;
    // The seven digit slots, left to right.
    std::vector<engine::core::Ref<engine::ui::Text>> numberTextList;
    // The digits on the conveyor, left to right; -1 is a blank slot.
    std::vector<int> queueNumerList;
    engine::core::Ref<engine::ui::Text> scoreText;
    // Shaken on a wrong tap; a look only, the tap still does nothing else.
    engine::core::Ref<WrongTapShake> wrongTapShake;

    void ResetLevel() override;
    void UpdateScore();
    void InitDefaultNumber();
    void UpdateNumberTextList();
    void InitTBList();
    // The press of the key for `number` (after the key's own sound).
    void OnNumberDown(int number);
    void NextNumber();

    int CenterTextIndex() const { return centerTextIndex; }

    static void describe(engine::core::ComponentTypes& types);

private:
    // The slot whose digit must be pressed: the fourth of seven.
    int centerTextIndex = 3;
};

}  // namespace game::levels
