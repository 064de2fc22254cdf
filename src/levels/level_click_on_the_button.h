#pragma once
// The tap level: one big button, one point per tap. The first tap of an attempt starts the level
// clock; every tap rewrites the counter.
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/core/level_base.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::levels {

class LevelClickOnTheButton : public core::LevelBase {
public:
    // Its click is wired to Click in the scene.
    engine::core::Ref<engine::ui::Button> button;
    engine::core::Ref<engine::ui::Text> buttonText;
    engine::core::Ref<engine::ui::Text> clickTimesText;

    void ResetLevel() override;
    void StartLevel() override;
    void UpdateClickTimesText();
    void Click();

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
};

}  // namespace game::levels
