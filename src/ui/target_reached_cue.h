#pragma once
// The play screen's line that tells the player the win is in hand: the first time during an attempt
// that the running level's score reaches its target, the line pops in with the "Audio_star" sound and
// stays a moment. The clock runs on; the cue changes nothing of the attempt.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "src/levels/pop_animation.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::core {
class LevelBase;
}

namespace game::ui {

class TargetReachedCue : public engine::core::Component {
public:
    // The line; its text is the language key "target_reached".
    engine::core::Ref<engine::ui::Text> line;
    // How long the line stays up after it popped in.
    double showSeconds = 2.5;

    // Whether the line is up now.
    bool shown() const { return shownLeft_ > 0; }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onEnabled() override;
    void afterFrameUpdates() override;

private:
    engine::core::Ref<core::LevelBase> watched_;
    int lastScore_ = 0;
    bool cued_ = false;
    double shownLeft_ = 0;
    levels::PopAnimation pop_;

    void hideLine();
    void watch(core::LevelBase* level);
};

}  // namespace game::ui
