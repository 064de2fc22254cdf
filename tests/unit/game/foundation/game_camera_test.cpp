/*
 * Checks how the camera's half-height and the recorded screen borders follow from the screen's
 * width divided by its height. The fixture sets a screen size, creates a camera and the component
 * that fits it, links the two and runs one engine step, after which the results can be read. Later
 * tests move the camera after that step to tell stored borders from those worked out on request.
 */
#include "src/foundation/game_camera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/ui/canvas_registry.h"
#include "unit/game/support/game_test_support.h"

using engine::core::Vec2;
using game::foundation::GameCamera;
using game::foundation::OrthographicCamera;

namespace {

// A game camera fitting a camera at the world origin to a screen of the given size.
class GameCameraTest : public ::testing::Test {
protected:
    // Another test may have left the engine log switched off.
    GameCameraTest() { engine::log::setEnabled(true); }

    // The screen size and curCamera must be in place before the step, since the fitting happens
    // there and the tests read its results straight afterwards.
    void fit(Vec2 screen) {
        engine.service<engine::ui::CanvasRegistry>().setScreenSize(screen);
        camera = engine.activeScene().createObject("Camera")->addComponent<OrthographicCamera>();
        fitter = engine.activeScene().createObject("GameCamera")->addComponent<GameCamera>();
        fitter->curCamera = camera;
        engine.step();
    }

    game_test::GameTestEngine game;
    engine::core::Engine& engine = game.engine;
    OrthographicCamera* camera = nullptr;
    GameCamera* fitter = nullptr;
};

struct SizeCase {
    Vec2 screen;
    float halfHeight;
};

class GameCameraSizeTest : public GameCameraTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(GameCameraSizeTest, TheHalfHeightFollowsTheAspectRatio) {
    fit(GetParam().screen);
    // The expected sizes lie on a straight line from 9 at rate 1 down to 5 at rate 1.778, and stay
    // level outside it. For 4:3 that is 9 - 4 * 0.33333 / 0.778 = 7.2862. The narrow tolerance
    // keeps 16:9, at 5.00114, apart from a plain 5.
    EXPECT_NEAR(camera->orthographicSize, GetParam().halfHeight, 0.00005);
    EXPECT_FLOAT_EQ(fitter->rate, GetParam().screen.x / GetParam().screen.y);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameCameraSizeTest,
                         ::testing::Values(SizeCase{{1600, 1200}, 7.2862f},     // 4:3
                                           SizeCase{{1000, 1000}, 9},           // square: rateMin
                                           SizeCase{{1080, 1920}, 9},           // every portrait screen
                                           SizeCase{{2400, 1080}, 5},           // wider than rateMax
                                           SizeCase{{1778, 1000}, 5},           // exactly rateMax
                                           SizeCase{{1920, 1080}, 5.00114f}));  // 16:9 sits just below it

TEST_F(GameCameraTest, WritesTheRateAsAnErrorLine) {
    engine::log::Capture log;
    fit({1600, 1200});
    // The float nearest to 4/3 is about 1.33333337, hence the final 4. Comparing the whole list
    // also rules out further error lines.
    EXPECT_EQ(log.errors(), std::vector<std::string>{"1.3333334  rate"});
}

TEST_F(GameCameraTest, AuthoredSizesReplaceFiveAndNine) {
    // Does not use fit(), because sizeMax has to change before the step that applies it.
    engine.service<engine::ui::CanvasRegistry>().setScreenSize({1000, 1000});
    camera = engine.activeScene().createObject("Camera")->addComponent<OrthographicCamera>();
    fitter = engine.activeScene().createObject("GameCamera")->addComponent<GameCamera>();
    fitter->curCamera = camera;
    fitter->sizeMax = 12;
    engine.step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12);
}

TEST_F(GameCameraTest, RecordsTheEdgeMidpointsTenUnitsInFrontOfTheCamera) {
    fit({1000, 2000});  // half-height 9, half-width 4.5
    EXPECT_EQ(fitter->leftCenterPos, (engine::core::Vec3{-4.5f, 0, 10}));
    EXPECT_EQ(fitter->rightCenterPos, (engine::core::Vec3{4.5f, 0, 10}));
    EXPECT_EQ(fitter->topCenterPos, (engine::core::Vec3{0, 9, 10}));
    EXPECT_EQ(fitter->bottomCenterPos, (engine::core::Vec3{0, -9, 10}));
    EXPECT_FLOAT_EQ(fitter->BorderTopY(), 9);
    EXPECT_FLOAT_EQ(fitter->BorderBottomY(), -9);
}

TEST_F(GameCameraTest, OnlyTheSideBordersAreProjectedAgain) {
    fit({1000, 2000});
    // Moved after the fitting step: the sides become 2 - 4.5 = -2.5 and 2 + 4.5 = 6.5, while the
    // top stays at 9 instead of 3 + 9 = 12.
    camera->sceneObject().setLocalPosition({2, 3, 0});
    EXPECT_FLOAT_EQ(fitter->BorderLeftX(), -2.5f);
    EXPECT_FLOAT_EQ(fitter->BorderRightX(), 6.5f);
    // Read after BorderLeftX(), whose new projection also updates the stored midpoint.
    EXPECT_FLOAT_EQ(fitter->leftCenterPos.y, 3);
    EXPECT_FLOAT_EQ(fitter->BorderTopY(), 9) << "the stored top midpoint";
}

}  // namespace
