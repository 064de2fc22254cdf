// The driver puts a finger only where a player could: a point outside the screen fails the line, as a
// hidden widget does, and nothing reaches the widget.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/driver/script.h"
#include "engine/driver/scripted_driver.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "unit/ui/ui_test_support.h"

namespace {

using engine::core::SceneObject;

// name becomes the suffix of the generated test's name, and line is the script command under test.
struct Case {
    const char* name;
    const char* line;
};

// UiFixture is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base. The same class then serves both TEST_P and
// TEST_F.
class DriverOffScreen : public ui_test::UiFixture, public ::testing::WithParamInterface<Case> {
protected:
    DriverOffScreen() : UiFixture({400, 300}) {
        engine.service<engine::input::InputState>();
        engine.service<engine::ui::EventSystem>();
        // Its centre lies 40 points below the screen's bottom edge; its top edge is on screen.
        below = button("below", 100, 260, 100, 160, "Below");
        // Spans 100 to 200 across and 40 to 100 down, so the whole button lies on the 400 by 300
        // screen.
        inside = button("inside", 100, 40, 100, 60, "Inside");
        // Centred on screen, but too near the top for a finger circling it.
        button("edge", 150, 0, 100, 20, "Edge");
    }

    SceneObject* button(const std::string& name, float x, float y, float w, float h,
                        const std::string& label) {
        SceneObject* o = image(canvasObject, name, x, y, w, h);
        // The listener copies name, because the parameter is gone by the time a click arrives.
        // Clicks are appended in order, so the string shows both which buttons were hit and how
        // often.
        o->addComponent<engine::ui::Button>()->onClick().addListener([this, name] { clicks += name + ";"; });
        // The label is a child object of the button's size, and its text is what tap-text looks
        // for.
        SceneObject* text = place(o, "label", 0, 0, w, h);
        text->addComponent<engine::ui::Text>()->setText(label);
        return o;
    }

    // A script that does not parse is reported by the expectation, and std::get then throws, so
    // the driver never runs it. Each call makes a new driver on the same engine, while errors
    // keeps the text of earlier calls.
    int run(const std::string& script) {
        auto parsed = engine::driver::Script::parse(script);
        EXPECT_TRUE(std::holds_alternative<engine::driver::Script>(parsed));
        engine::driver::ScriptedDriver driver(engine, {});
        return driver.run(std::get<engine::driver::Script>(parsed), errors);
    }

    SceneObject* below = nullptr;
    SceneObject* inside = nullptr;
    std::string clicks;
    std::ostringstream errors;
};

TEST_P(DriverOffScreen, FailsTheLineAndTouchesNothing) {
    EXPECT_EQ(run(std::string("frames 1\n") + GetParam().line + "\n"), 2);
    EXPECT_NE(errors.str().find(std::string("script line 2: ") + GetParam().line + ": "), std::string::npos)
        << errors.str();
    EXPECT_NE(errors.str().find("outside the screen"), std::string::npos) << errors.str();
    EXPECT_EQ(clicks, "");
    EXPECT_EQ(engine.service<engine::ui::EventSystem>().pressedBy(0), nullptr) << "no finger left down";
}

// The up case has no finger down beforehand and must still fail on its position. The two circle
// cases differ in what is off screen: the centre itself, or only part of the path around it.
INSTANTIATE_TEST_SUITE_P(Driver, DriverOffScreen,
                         ::testing::Values(Case{"Tap", "tap below"}, Case{"Down", "down below"},
                                           Case{"Up", "up below"}, Case{"TapText", "tap-text Below"},
                                           Case{"CircleCentreOff", "circle below 360 10"},
                                           Case{"CirclePathOff", "circle edge 360 10"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DriverOffScreen, TapsWhatLiesOnTheScreen) {
    // One tap by object name and one by the text shown, so the same button is recorded twice.
    EXPECT_EQ(run("tap inside\ntap-text Inside\n"), 0) << errors.str();
    EXPECT_EQ(clicks, "inside;inside;");
    EXPECT_EQ(run("circle inside 360 10\n"), 0) << errors.str();
}

}  // namespace
