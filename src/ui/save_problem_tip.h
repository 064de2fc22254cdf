#pragma once
// Tells the player once, on screen, that progress cannot be saved (a data folder that cannot be
// written, a full disk, another game on the same folder): a tip "save_failed" with the reason, shown as
// soon as the main scene's panels are there. Lives with the application controller for the whole run.
#include "engine/core/component.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class SaveProblemTip : public engine::core::Component {
public:
    static constexpr float kSeconds = 4;

    static void describe(engine::core::ComponentTypes& types);

protected:
    void everyFrame() override;

private:
    bool told_ = false;
};

}  // namespace game::ui
