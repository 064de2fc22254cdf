#pragma once
// The main menu's switch for the colour-blind aid, beside the sound switch: a click plays "Audio_btn",
// turns the aid over and shows the matching icon.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class ColourAidSwitch : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Button> button;
    // Enabled exactly while the aid is on, and off.
    engine::core::Ref<engine::ui::Image> onIcon;
    engine::core::Ref<engine::ui::Image> offIcon;

    void Toggle();

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
    void onEnabled() override;

private:
    void ShowState();
};

}  // namespace game::ui
