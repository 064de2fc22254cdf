/*
 * Turns a two-finger gesture into scaling and points. onEnabled registers a recognizer whose state
 * changes arrive in RotateGestureCallback, which scales the object if the direction fits and then
 * tests the goal. Direction and goal come from rules_ through Moves and ReachedGoal, so growing
 * and shrinking levels share one path. onDisabled takes the recognizer out again.
 */
#include "src/levels/scale_level.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/gesture_recognizers.h"
#include "engine/log/log.h"
#include "src/core/level_manager.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"

namespace game::levels {

void ScaleLevel::onEnabled() {
    if (!engine()) return;
    // A fresh gesture each time, so nothing of a gesture left half-way carries into the next attempt.
    scaleGesture = std::make_shared<engine::input::TwoFingerScale>();
    // The callback holds a bare `this`, so the gesture must have left the recognizer service
    // before the level is destroyed; onDisabled removes it.
    scaleGesture->setStateCallback(
        [this](engine::input::GestureRecognizer& gesture) { RotateGestureCallback(gesture); });
    engine()->service<engine::input::GestureRecognizers>().add(scaleGesture);
}

void ScaleLevel::onDisabled() {
    engine::core::Engine* running = engine();
    // Nothing was registered if scaleGesture is empty, and the service is looked up with a null
    // check in case it no longer exists.
    if (!running || !scaleGesture) return;
    if (auto* recognizers = running->findService<engine::input::GestureRecognizers>())
        recognizers->remove(*scaleGesture);
}

void ScaleLevel::ResetLevel() {
    score = 0;
    UpdateScore();
    if (engine::core::SceneObject* object = ScaledObject())
        object->setLocalScale({defaultScale, defaultScale, defaultScale});
}

void ScaleLevel::UpdateScore() {
    if (scoreText)
        scoreText->setText(foundation::Localization::Instance()->GetFormatString(rules_.scoreKey, score));
}

void ScaleLevel::AddScore() {
    score += 1;
    foundation::SoundManager::Instance()->PlayAudio("tip1", false, 1.0f);
    UpdateScore();
}

// A multiplier of exactly 1 counts as movement in neither direction, so it does not start the
// countdown.
bool ScaleLevel::Moves(float multiplier) const {
    return rules_.grows ? multiplier > 1 : multiplier < 1;
}

bool ScaleLevel::ReachedGoal(float scaleX) const {
    return rules_.grows ? scaleX >= rules_.goalScale : scaleX <= rules_.goalScale;
}

void ScaleLevel::RotateGestureCallback(engine::input::GestureRecognizer& gesture) {
    engine::log::plain(engine::input::gestureStateName(gesture.state()));
    auto* scale = dynamic_cast<engine::input::TwoFingerScale*>(&gesture);
    engine::core::SceneObject* object = ScaledObject();
    if (!scale || !object) return;
    const float multiplier = scale->scaleMultiplier();
    if (gesture.state() == engine::input::GestureState::Executing && Moves(multiplier)) {
        // Every countdown step schedules the next one: a second call would run a second clock.
        core::LevelManager* manager = core::LevelManager::Instance();
        if (!manager->isPlaying) manager->UpdateLevelTime();
        // Steps compound, as each multiplies the scale already reached: 1.9 times 1.1 gives 2.09,
        // which passes a goal of 2.
        object->setLocalScale(object->localScale() * multiplier);
    }
    // The goal is tested on every state change, not just while executing. Putting the object back
    // to its start scale right after the point keeps one arrival from scoring twice.
    if (ReachedGoal(object->localScale().x)) {
        AddScore();
        object->setLocalScale({defaultScale, defaultScale, defaultScale});
    }
}

}  // namespace game::levels
