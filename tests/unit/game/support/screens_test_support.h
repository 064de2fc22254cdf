#pragma once
// A running game engine with the screens' component types registered, a screen of a chosen size and
// one root canvas; panels come from templates in the test's own resource folder or the project's.
// Clicks go through the real input path: a touch down and up at the widget's screen centre.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/component_types.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_component_types.h"
#include "src/core/application_components.h"
#include "src/foundation/foundation_components.h"
#include "src/ui/dialog_components.h"
#include "src/ui/ui_components.h"
#include "unit/game/support/game_test_support.h"
#include "unit/support/pointer_steps.h"

namespace screens_test {

inline void registerScreenTypes() {
    engine::core::ComponentTypes& types = engine::core::ComponentTypes::global();
    engine::ui::registerComponentTypes(types);
    game::foundation::registerFoundationComponents();
    game::ui::registerUiComponents(types);
    game::ui::registerDialogComponents(types);
    game::core::registerApplicationComponents(types);
}

// The application controller switches the engine log off when it is not in debug: every test here
// starts with the log on and leaves it on for the tests that follow.
class LogSwitchGuard {
public:
    LogSwitchGuard() { engine::log::setEnabled(true); }
    ~LogSwitchGuard() { engine::log::setEnabled(true); }
    LogSwitchGuard(const LogSwitchGuard&) = delete;
    LogSwitchGuard& operator=(const LogSwitchGuard&) = delete;
};

class ScreensFixture : public ::testing::Test {
protected:
    explicit ScreensFixture(engine::core::Vec2 screen = {750, 1334}) {
        registerScreenTypes();
        engine.service<engine::ui::CanvasRegistry>().setScreenSize(screen);
        engine.service<engine::ui::EventSystem>();
        canvasObject = engine.activeScene().createObject("Canvas");
        canvas = canvasObject->addComponent<engine::ui::Canvas>();
        scaler = canvasObject->addComponent<engine::ui::CanvasScaler>();
        scaler->setReferenceResolution(screen);
    }

    engine::core::SceneObject* instantiate(std::string_view path, engine::core::SceneObject* parent) {
        return engine.service<engine::resources::ResourceService>().instantiate(path, parent);
    }

    // A touch down, a frame, a touch up, a frame: the button clicks in the second frame.
    void tap(engine::core::Vec2 at) { test_support::tapAt(engine, at); }
    void tap(const engine::ui::Button& button) {
        tap(engine::ui::RectTransform::of(button.sceneObject()).screenCentre());
    }

    LogSwitchGuard logSwitch;
    game_test::GameTestEngine game;
    engine::core::Engine& engine = game.engine;
    engine::core::SceneObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::CanvasScaler* scaler = nullptr;
};

}  // namespace screens_test
