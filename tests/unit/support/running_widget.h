#pragma once
// A widget in a running scene after the engine's first frame (which has no delta): each frame from
// here on is 1/30 s. Swatch is a graphic with nothing but a colour.
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/tintable.h"

namespace test_support {

class Swatch : public engine::core::Component, public engine::core::Tintable {
public:
    engine::core::Colour value{};
    engine::core::Colour colour() const override { return value; }
    void setColour(engine::core::Colour c) override { value = c; }
};

class RunningWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { engine.step(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }

    engine::core::Engine engine;
    engine::core::SceneObject* widget = engine.activeScene().createObject("widget");
};

}  // namespace test_support
