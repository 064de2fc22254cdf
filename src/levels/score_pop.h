#pragma once
// Sits beside a level and makes its score text answer every change of the score with a small bounce,
// and take another colour once the score has reached the target during the attempt. It only reads
// the level; a reset (the score going down) or the level being shown again brings the resting look
// back.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "src/levels/pop_animation.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::core {
class LevelBase;
}

namespace game::levels {

class ScorePop : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Text> scoreText;
    // The score text's colour from the moment the target is reached.
    engine::core::Colour reachedColour{0.12f, 0.62f, 0.49f, 1};

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onEnabled() override;
    void afterFrameUpdates() override;

private:
    engine::core::Ref<core::LevelBase> level_;
    int lastScore_ = 0;
    bool reached_ = false;
    bool haveRestColour_ = false;
    engine::core::Colour restColour_{};
    PopAnimation bounce_;
    PopAnimation reachedPop_;

    core::LevelBase* level();
    void rest();
};

}  // namespace game::levels
