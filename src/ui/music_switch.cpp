#include "src/ui/music_switch.h"

#include "engine/core/component_types.h"
#include "src/core/u_const.h"
#include "src/foundation/sound_manager.h"

namespace game::ui {

void MusicSwitch::beforeFirstFrame() {
    if (engine::ui::Button* target = button.get())
        target->onClick().addListener([self = engine::core::Ref<MusicSwitch>(this)] {
            if (MusicSwitch* music = self.get()) music->Toggle();
        });
    ShowState();
}

void MusicSwitch::onEnabled() {
    ShowState();
}

void MusicSwitch::Toggle() {
    foundation::SoundManager* sound = foundation::SoundManager::Instance();
    if (sound->MusicOpen())
        sound->StopMusic();
    else
        sound->ResumeMusic();
    sound->PlayAudio(core::UConst::Sound_btn1, false, 1);
    ShowState();
}

void MusicSwitch::ShowState() {
    const bool on = foundation::SoundManager::Instance()->MusicOpen();
    if (engine::ui::Image* icon = onIcon.get()) icon->setEnabled(on);
    if (engine::ui::Image* icon = offIcon.get()) icon->setEnabled(!on);
}

void MusicSwitch::describe(engine::core::ComponentTypes& types) {
    types.add<MusicSwitch>("MusicSwitch")
        .field("button", &MusicSwitch::button)
        .field("onIcon", &MusicSwitch::onIcon)
        .field("offIcon", &MusicSwitch::offIcon)
        .method("Toggle", &MusicSwitch::Toggle);
}

}  // namespace game::ui
