/*
 * Builds a finish callback that does nothing after its action is destroyed.
 */
#include "src/foundation/ui_act.h"

namespace game::foundation {

std::function<void()> UIAct::FinishListener() {
    return [this, alive = LifeToken()] {
        if (!alive.expired()) Finish();
    };
}

}  // namespace game::foundation
