#pragma once
// The main menu's music switch, beside the sound switch: a click plays "Audio_btn", mutes or unmutes
// the music through the sound service (which stores "MusicKey") and shows the matching icon.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::ui {

class MusicSwitch : public engine::core::Component {
public:
    engine::core::Ref<engine::ui::Button> button;
    // Enabled exactly while music is on, and off.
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
