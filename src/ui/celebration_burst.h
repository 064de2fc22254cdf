#pragma once
// A short burst of pieces (stars) flying out from the middle of its object and fading, for a won
// attempt. The pieces are authored once and only moved, scaled and tinted, so a burst allocates
// nothing; between bursts they are squashed out of sight.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class CelebrationBurst : public engine::core::Component {
public:
    // Spread evenly round the circle, the first straight up.
    std::vector<engine::core::Ref<engine::ui::Image>> pieces;
    // How far the pieces fly, in canvas units, and for how long.
    float radius = 260;
    double seconds = 0.8;

    void Play();
    bool playing() const { return left_ > 0; }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onEnabled() override;
    void everyFrame() override;

private:
    double left_ = 0;

    void place(double progress);
};

}  // namespace game::ui
