#include "src/levels/level_clock.h"

#include <cmath>

#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "engine/input/gesture_recognizers.h"
#include "engine/log/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "src/core/level_manager.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"

namespace game::levels {

namespace {

// Keeps a hand's angle small however long the player winds, so it never loses precision.
void TurnHand(engine::ui::Image* hand, float degrees) {
    if (!hand) return;
    engine::core::SceneObject& object = hand->sceneObject();
    engine::core::Vec3 euler = object.localRotation();
    euler.z = std::remainder(euler.z + degrees, 360.0f);
    object.setLocalRotation(euler);
}

void ClearHand(engine::ui::Image* hand) {
    if (hand) hand->sceneObject().setLocalRotation({0, 0, 0});
}

}  // namespace

void LevelClock::beforeFirstFrame() {
    rotationGesture->setStateCallback(
        [this](engine::input::GestureRecognizer& gesture) { RotationGestureUpdated(gesture); });
    rotationGesture->restrictTo([this](engine::core::Vec2 point) { return LandsOnFace(point); });
    rotationGesture->setCentre([this] { return FaceCentre(); });
    engine()->service<engine::input::GestureRecognizers>().add(rotationGesture);
}

bool LevelClock::LandsOnFace(engine::core::Vec2 screenPoint) const {
    // The gesture stays registered while other screens are shown, and an abandoned attempt leaves the
    // level active under them: only a finger whose topmost widget is the face (or a hand on it) winds.
    engine::core::SceneObject* face = rotateObject.get();
    if (!face || !face->activeInHierarchy()) return false;
    for (engine::core::SceneObject* hit = engine()->service<engine::ui::EventSystem>().hitTest(screenPoint);
         hit; hit = hit->parent())
        if (hit == face) return true;
    return false;
}

engine::core::Vec2 LevelClock::FaceCentre() const {
    engine::core::SceneObject* face = rotateObject.get();
    return face ? engine::ui::RectTransform::of(*face).screenCentre() : engine::core::Vec2{};
}

void LevelClock::ResetLevel() {
    score = 0;
    totalAngle = 0;
    UpdateScore();
    ClearHand(minImage.get());
    ClearHand(hourImage.get());
}

void LevelClock::UpdateScore() {
    if (scoreText)
        scoreText->setText(foundation::Localization::Instance()->GetFormatString("clock_number", score));
}

void LevelClock::AddScore() {
    score += 1;
    foundation::SoundManager::Instance()->PlayAudio("clockH", false, 1.0f);
    UpdateScore();
}

void LevelClock::RotationGestureUpdated(engine::input::GestureRecognizer& gesture) {
    auto* rotation = dynamic_cast<engine::input::OneFingerRotation*>(&gesture);
    if (!rotation || rotation->state() != engine::input::GestureState::Executing) return;
    const float delta = rotation->rotationDelta();
    // Only clockwise turning counts; anticlockwise moves nothing back.
    if (!(delta < 0)) return;
    // Every countdown step schedules the next one: a second call would run a second clock.
    core::LevelManager* manager = core::LevelManager::Instance();
    if (!manager->isPlaying) manager->UpdateLevelTime();
    totalAngle += delta;
    // A positive angle turns a widget anticlockwise, so a negative delta turns the hands clockwise.
    TurnHand(minImage.get(), delta);
    TurnHand(hourImage.get(), delta / 12);
    if (totalAngle <= kDegreesPerPoint) {
        engine::log::plain("加分1");
        AddScore();
        totalAngle = 0;
    }
}

void LevelClock::describe(engine::core::ComponentTypes& types) {
    auto builder = types.add<LevelClock>("LevelClock");
    core::LevelBase::describeLevelFields(builder);
    builder.field("scoreText", &LevelClock::scoreText)
        .field("minImage", &LevelClock::minImage)
        .field("hourImage", &LevelClock::hourImage)
        .field("rotateObject", &LevelClock::rotateObject)
        .field("totalAngle", &LevelClock::totalAngle);
}

}  // namespace game::levels
