/*
 * Reads and flips the state in the shared colour-blind aid itself, so the switch holds no copy
 * that could fall out of step; the click sound is requested before the flip.
 */
#include "src/ui/colour_aid_switch.h"

#include "src/core/u_const.h"
#include "src/foundation/colour_blind_aid.h"
#include "src/foundation/sound_manager.h"

namespace game::ui {

bool ColourAidSwitch::IsOn() const {
    return foundation::ColourBlindAid::Instance()->On();
}

void ColourAidSwitch::TurnOver() {
    foundation::SoundManager::Instance()->PlayAudio(core::UConst::Sound_btn1, false, 1);
    foundation::ColourBlindAid* aid = foundation::ColourBlindAid::Instance();
    aid->SetOn(!aid->On());
}

void ColourAidSwitch::describe(engine::core::ComponentTypes& types) {
    describeSwitch<ColourAidSwitch>(types, "ColourAidSwitch");
}

}  // namespace game::ui
