/*
 * Ties the icon switch to the music setting: IsOn reads it from the sound service and TurnOver
 * flips it there, so no state is kept here.
 */
#include "src/ui/music_switch.h"

#include "src/core/u_const.h"
#include "src/foundation/sound_manager.h"

namespace game::ui {

bool MusicSwitch::IsOn() const {
    return foundation::SoundManager::Instance()->MusicOpen();
}

void MusicSwitch::TurnOver() {
    foundation::SoundManager* sound = foundation::SoundManager::Instance();
    if (sound->MusicOpen())
        sound->StopMusic();
    else
        sound->ResumeMusic();
    sound->PlayAudio(core::UConst::Sound_btn1, false, 1);
}

void MusicSwitch::describe(engine::core::ComponentTypes& types) {
    describeSwitch<MusicSwitch>(types, "MusicSwitch");
}

}  // namespace game::ui
