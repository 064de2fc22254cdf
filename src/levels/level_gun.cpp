#include "src/levels/level_gun.h"

#include "engine/core/component_types.h"
#include "src/core/level_manager.h"
#include "src/core/u_const.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"

namespace game::levels {

void LevelGun::beforeFirstFrame() {
    // A click fires on release, as the button reports it.
    if (gunBtn) gunBtn->onClick().addListener([this] { Shoot(); });
}

void LevelGun::ResetLevel() {
    score = 0;
    if (gunImage) gunImage->setSprite(gunNormal);
    UpdateScore();
    if (showImage) showImage->setEnabled(false);
}

void LevelGun::UpdateScore() {
    if (scoreText)
        scoreText->setText(foundation::Localization::Instance()->GetFormatString("gunCount", score));
}

void LevelGun::Shoot() {
    // Every countdown step schedules the next one: a second call would run a second clock.
    core::LevelManager* manager = core::LevelManager::Instance();
    if (!manager->isPlaying) manager->UpdateLevelTime();
    foundation::SoundManager::Instance()->PlayAudio(core::UConst::Sound_Shoot, false, 1.0f);
    ShowShootImage();
    score += 1;
    UpdateScore();
}

void LevelGun::ShowShootImage() {
    if (showImage) showImage->setEnabled(true);
    if (gunImage) gunImage->setSprite(gunNormal);
    // Overlapping shots each schedule their own hiding: the flash may blink off between rapid shots.
    callAfter(kFlashSeconds, &LevelGun::HideShootImage);
}

void LevelGun::HideShootImage() {
    if (showImage) showImage->setEnabled(false);
    if (gunImage) gunImage->setSprite(gunShoot);
}

void LevelGun::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<LevelGun>("LevelGun");
    core::LevelBase::describeLevelFields(builder);
    builder.field("scoreText", &LevelGun::scoreText)
        .field("gunBtn", &LevelGun::gunBtn)
        .field("showImage", &LevelGun::showImage)
        .field("gunImage", &LevelGun::gunImage)
        .field("gunNormal", &LevelGun::gunNormal)
        .field("gunShoot", &LevelGun::gunShoot);
}

}  // namespace game::levels
