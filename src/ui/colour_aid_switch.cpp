#include "src/ui/colour_aid_switch.h"

#include "engine/core/component_types.h"
#include "src/core/u_const.h"
#include "src/foundation/colour_blind_aid.h"
#include "src/foundation/sound_manager.h"

namespace game::ui {

void ColourAidSwitch::beforeFirstFrame() {
    if (engine::ui::Button* target = button.get())
        target->onClick().addListener([self = engine::core::Ref<ColourAidSwitch>(this)] {
            if (ColourAidSwitch* aid = self.get()) aid->Toggle();
        });
    ShowState();
}

void ColourAidSwitch::onEnabled() {
    ShowState();
}

void ColourAidSwitch::Toggle() {
    foundation::SoundManager::Instance()->PlayAudio(core::UConst::Sound_btn1, false, 1);
    foundation::ColourBlindAid* aid = foundation::ColourBlindAid::Instance();
    aid->SetOn(!aid->On());
    ShowState();
}

void ColourAidSwitch::ShowState() {
    const bool on = foundation::ColourBlindAid::Instance()->On();
    if (engine::ui::Image* icon = onIcon.get()) icon->setEnabled(on);
    if (engine::ui::Image* icon = offIcon.get()) icon->setEnabled(!on);
}

void ColourAidSwitch::describe(engine::core::ComponentTypes& types) {
    types.add<ColourAidSwitch>("ColourAidSwitch")
        .field("button", &ColourAidSwitch::button)
        .field("onIcon", &ColourAidSwitch::onIcon)
        .field("offIcon", &ColourAidSwitch::offIcon)
        .method("Toggle", &ColourAidSwitch::Toggle);
}

}  // namespace game::ui
