#pragma once
// A running engine with one root canvas the size of the screen (scale 1, so canvas units are screen
// points), and helpers that place widgets by their screen rectangle.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "unit/support/placed_widget.h"

namespace ui_test {

using engine::core::SceneObject;
using engine::core::Vec2;

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(Vec2 screen = {750, 1334}) : screen_(screen) {
        engine.service<engine::ui::CanvasRegistry>().setScreenSize(screen_);
        canvasObject = engine.activeScene().createObject("Canvas");
        canvas = canvasObject->addComponent<engine::ui::Canvas>();
    }

    // A child of parent whose rectangle is (x, y, width, height) in points from the parent's upper-left
    // corner, y down, with the default centre pivot.
    static SceneObject* place(SceneObject* parent, const std::string& name, float x, float y, float width,
                              float height) {
        return test_support::placeWidget(parent, name, x, y, width, height);
    }
    static SceneObject* image(SceneObject* parent, const std::string& name, float x, float y, float width,
                              float height) {
        return test_support::placeImage(parent, name, x, y, width, height);
    }

    Vec2 screen_;
    engine::core::Engine engine;
    SceneObject* canvasObject = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

}  // namespace ui_test
