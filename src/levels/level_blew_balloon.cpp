/*
 * Each tap goes through OnButtonClick, which swaps the pump picture, starts the clock if needed
 * and then either grows the balloon or pops it. A pop starts the burst frames, which run on by
 * delayed calls, while the score and the next balloon are set at once, so tapping can go on during
 * the burst. curSize is the balloon's real state; the picture's scale is only copied from it.
 */
#include "src/levels/level_blew_balloon.h"

#include <array>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "src/core/level_manager.h"
#include "src/core/u_const.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"

namespace game::levels {

namespace {

constexpr float kBlewVolume = 0.1f;
constexpr double kExplodeFrameSeconds = 0.05;

// Cyan, blue, green, magenta, yellow.
constexpr std::array<engine::core::Colour, 5> kBalloonColours{{
    {0, 1, 1, 1},
    {0, 0, 1, 1},
    {0, 1, 0, 1},
    {1, 0, 1, 1},
    {1, 0.92156863f, 0.015686275f, 1},
}};

}  // namespace

void LevelBlewBalloon::ResetLevel() {
    score = 0;
    curSize = startSize;
    UpdateScoreText();
    UpdateBalloonSize();
}

// Nothing starts here, because the clock waits for the first tap.
void LevelBlewBalloon::StartLevel() {}

void LevelBlewBalloon::UpdateScoreText() {
    if (scoreText)
        scoreText->setText(foundation::Localization::Instance()->GetFormatString("ballon_count", score));
}

void LevelBlewBalloon::UpdateBalloonSize() {
    if (balloonImage) balloonImage->sceneObject().setLocalScale({curSize, curSize, curSize});
}

void LevelBlewBalloon::OnButtonClick() {
    if (engine::ui::Image* pump = buttonImage.get()) {
        // The sprite itself is the pump's state, so the sound plays only on the change from up to
        // down, every second tap. A sprite that is neither picture is left alone, and the pump
        // then stays silent.
        if (pump->sprite() == imageUp) {
            pump->setSprite(imageDown);
            foundation::SoundManager::Instance()->PlayAudio(core::UConst::Sound_Blew, false, kBlewVolume);
        } else if (pump->sprite() == imageDown) {
            pump->setSprite(imageUp);
        }
        pump->setNativeSize();
    }
    // Every countdown step schedules the next one: a second call would run a second clock.
    core::LevelManager* manager = core::LevelManager::Instance();
    if (!manager->isPlaying) manager->UpdateLevelTime();
    // The size is tested before growing, so the popping tap adds nothing. With the default values,
    // rounding leaves the size just below 1.5 after 28 taps; the 29th brings it to about 1.55 and
    // the 30th pops it.
    if (curSize >= endSize) {
        foundation::SoundManager::Instance()->PlayAudio(core::UConst::Sound_BalloonBroken, false, 1.0f);
        // The burst must come first: it copies the colour of the balloon that popped, which
        // NextBalloon then replaces.
        ShowExplode();
        NextBalloon();
        return;
    }
    curSize += addSize;
    UpdateBalloonSize();
}

void LevelBlewBalloon::ShowExplode() {
    // A burst still playing gives way to the new one rather than running a second chain of frames.
    cancelDelayedCalls();
    explodeIndex = 0;
    if (balloonExplode && balloonImage) balloonExplode->setColour(balloonImage->colour());
    UpdateExplodeImage();
}

// Shows one frame and schedules itself for the next, so four frames last 0.2 s before the overlay
// is disabled. An empty list disables it straight away.
void LevelBlewBalloon::UpdateExplodeImage() {
    engine::ui::Image* overlay = balloonExplode.get();
    if (!overlay) return;
    if (explodeIndex >= static_cast<int>(explodeList.size())) {
        overlay->setEnabled(false);
        return;
    }
    overlay->setSprite(explodeList[static_cast<size_t>(explodeIndex)]);
    // The size is set again for each frame, so frames of different dimensions are not stretched.
    overlay->setNativeSize();
    overlay->setEnabled(true);
    callAfter(kExplodeFrameSeconds, &LevelBlewBalloon::UpdateExplodeImage);
    explodeIndex += 1;
}

void LevelBlewBalloon::NextBalloon() {
    score += 1;
    UpdateScoreText();
    curSize = startSize;
    UpdateBalloonSize();
    const engine::core::Colour colour = GetRandomColor();
    if (balloonImage) balloonImage->setColour(colour);
}

// The current colour is not excluded, so about one balloon in five repeats the colour before it.
engine::core::Colour LevelBlewBalloon::GetRandomColor() {
    const int pick = engine()->random().range(0, static_cast<int>(kBalloonColours.size()));
    return kBalloonColours[static_cast<size_t>(pick)];
}

void LevelBlewBalloon::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<LevelBlewBalloon>("LevelBlewBalloon");
    core::LevelBase::describeLevelFields(builder);
    // The three sizes are fields too, so scene data can replace the defaults, and the number of
    // taps per balloon changes with them. OnButtonClick is registered by name for the button's
    // wiring in the scene.
    builder.field("button", &LevelBlewBalloon::button)
        .field("buttonImage", &LevelBlewBalloon::buttonImage)
        .field("imageUp", &LevelBlewBalloon::imageUp)
        .field("imageDown", &LevelBlewBalloon::imageDown)
        .field("scoreText", &LevelBlewBalloon::scoreText)
        .field("balloonImage", &LevelBlewBalloon::balloonImage)
        .field("balloonExplode", &LevelBlewBalloon::balloonExplode)
        .field("explodeList", &LevelBlewBalloon::explodeList)
        .field("startSize", &LevelBlewBalloon::startSize)
        .field("endSize", &LevelBlewBalloon::endSize)
        .field("addSize", &LevelBlewBalloon::addSize)
        .method("OnButtonClick", &LevelBlewBalloon::OnButtonClick);
}

}  // namespace game::levels
