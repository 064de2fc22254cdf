#pragma once
// A running game engine with one root canvas the size of the screen (scale 1, so canvas units are
// screen points), the project's resources (its sounds and templates), and pointer helpers that go
// through the real input path: input state, then the UI event system, one frame per action.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/input/input_state.h"
#include "engine/resources/resource_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/foundation/sound_manager.h"
#include "unit/game/support/game_test_support.h"
#include "unit/support/placed_widget.h"
#include "unit/support/pointer_steps.h"

namespace level_test {

using engine::core::SceneObject;
using engine::core::Vec2;
using engine::input::InputEvent;
using engine::input::PointerId;

class PointerFixture : public ::testing::Test {
protected:
    PointerFixture() {
        game.useProjectResources();
        engine().service<engine::ui::CanvasRegistry>().setScreenSize({750, 1334});
        engine().service<engine::ui::EventSystem>();
        canvasObject = engine().activeScene().createObject("Canvas");
        canvasObject->addComponent<engine::ui::Canvas>();
    }

    engine::core::Engine& engine() { return game.engine; }
    engine::input::InputState& input() { return engine().service<engine::input::InputState>(); }

    // An image widget whose rectangle is (x, y, width, height) in points from the screen's upper left.
    SceneObject* widget(const std::string& name, float x, float y, float width, float height) {
        return test_support::placeImage(canvasObject, name, x, y, width, height);
    }
    static Vec2 centreOf(SceneObject& o) { return engine::ui::RectTransform::of(o).screenCentre(); }

    // Each action is one frame.
    void down(Vec2 at, PointerId finger = 0) { act(InputEvent::pointerDown(finger, at)); }
    void moveTo(Vec2 at, PointerId finger = 0) { act(InputEvent::pointerMove(finger, at)); }
    void up(Vec2 at, PointerId finger = 0) { act(InputEvent::pointerUp(finger, at)); }
    void tap(Vec2 at) { test_support::tapAt(engine(), at); }
    void act(InputEvent event) {
        input().queue(std::move(event));
        engine().step();
    }
    void steps(int frames) { test_support::stepFrames(engine(), frames); }

    // Effect channels playing this clip right now.
    static int playing(std::string_view clip) {
        int count = 0;
        for (const auto& channel : game::foundation::SoundManager::Instance()->audioChannels)
            if (channel && channel->isPlaying() && channel->clip() && channel->clip()->name() == clip)
                ++count;
        return count;
    }

    game_test::GameTestEngine game;
    SceneObject* canvasObject = nullptr;
};

// A level template under a canvas scaled from the 750 x 1334 reference for a phone of `screen` points
// with width/height weight `match`, laid out; none when the template does not instantiate.
inline SceneObject* instantiateOnPhone(engine::core::Engine& engine, const std::string& templatePath,
                                       Vec2 screen, float match,
                                       engine::ui::CanvasScaler** scalerOut = nullptr) {
    engine.service<engine::ui::CanvasRegistry>().setScreenSize(screen);
    SceneObject* canvasObject = engine.activeScene().createObject("Canvas");
    canvasObject->addComponent<engine::ui::Canvas>();
    auto* scaler = canvasObject->addComponent<engine::ui::CanvasScaler>();
    scaler->setReferenceResolution({750, 1334});
    scaler->setMatch(match);
    if (scalerOut) *scalerOut = scaler;
    SceneObject* root =
        engine.service<engine::resources::ResourceService>().instantiate(templatePath, canvasObject);
    if (!root) return nullptr;
    root->setActive(true);
    engine.service<engine::ui::CanvasRegistry>().updateLayout();
    return root;
}

}  // namespace level_test
