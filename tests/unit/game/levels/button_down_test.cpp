/*
 * Sends presses and releases to a widget carrying the ButtonDown component and follows the
 * listener count, the isButtonDown flag and the log. A press on the widget changes all three,
 * while a release changes only the flag.
 */
#include "src/levels/button_down.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log/log.h"
#include "unit/game/support/level_test_support.h"

using game::levels::ButtonDown;

namespace {

class ButtonDownTest : public level_test::PointerFixture {
protected:
    ButtonDownTest() {
        cell = widget("cell", 100, 100, 200, 200);
        reporter = cell->addComponent<ButtonDown>();
        reporter->onButtonDown.AddListener([this] { ++downs; });
    }
    // Counts whole lines equal to the text, so other log output does not disturb the number.
    static long logged(const engine::log::Capture& log) {
        const auto texts = log.texts();
        return std::count(texts.begin(), texts.end(), "OnPointerDown");
    }

    engine::core::SceneObject* cell = nullptr;
    ButtonDown* reporter = nullptr;
    int downs = 0;
};

}  // namespace

TEST_F(ButtonDownTest, ReportsTheLandingAndNothingOnTheRelease) {
    engine::log::Capture log;
    down(centreOf(*cell));
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(reporter->isButtonDown);
    EXPECT_EQ(logged(log), 1);

    up(centreOf(*cell));
    EXPECT_EQ(downs, 1);
    EXPECT_FALSE(reporter->isButtonDown);
    EXPECT_EQ(logged(log), 1);
}

TEST_F(ButtonDownTest, ASecondFingerReportsAgainWhileTheFlagStaysDown) {
    engine::log::Capture log;
    down(centreOf(*cell), 0);
    // Finger 0 has not been lifted and this point is still on the widget, so overlapping presses
    // are reported one by one.
    down(centreOf(*cell) + engine::core::Vec2{20, 20}, 1);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(logged(log), 2);
    EXPECT_TRUE(reporter->isButtonDown);

    // Any release lifts the flag; a later press sets it again.
    up(centreOf(*cell), 1);
    // Finger 0 is still down at this point: the flag follows the latest event and does not count
    // fingers.
    EXPECT_FALSE(reporter->isButtonDown);
    down(centreOf(*cell), 1);
    EXPECT_TRUE(reporter->isButtonDown);
    EXPECT_EQ(downs, 3);
}

TEST_F(ButtonDownTest, ALandingBesideTheWidgetIsNotReported) {
    down({50, 50});
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(reporter->isButtonDown);
}
