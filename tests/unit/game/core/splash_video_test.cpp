#include "src/core/splash_video.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/platform/display.h"
#include "engine/render/image.h"
#include "unit/game/support/screens_test_support.h"

using game::core::SplashVideo;

namespace {

// A logo scene of the splash video alone (the shipped 2 s clip of 360 x 640 at 30 fps), with an empty
// "Main" to go to.
class SplashVideoTest : public ::testing::Test {
protected:
    SplashVideoTest() {
        screens_test::registerScreenTypes();
        game.useProjectResources();
        engine.registerScene("Logo", [this](engine::core::Scene& scene) {
            return engine.service<engine::resources::ResourceService>().loader().buildSceneFromJson(
                scene, nlohmann::json::parse(kLogoScene), "Logo");
        });
        engine.registerScene("Main", [](engine::core::Scene&) { return true; });
    }

    static constexpr const char* kLogoScene = R"({"roots": [{
        "name": "Canvas",
        "components": [{"type": "Canvas"},
                       {"type": "CanvasScaler", "fields": {"referenceResolution": [750, 1334], "match": 0}}],
        "children": [{
            "name": "SplashVideo",
            "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                {"type": "VideoSurface"},
                {"type": "SplashVideo", "fields": {"videoUrl": "Video/logo", "mainScene": "Main"}}]
        }]
    }]})";

    SplashVideo* start() {
        engine.loadScene("Logo");
        engine.step();  // the clip opens before the first frame
        return engine.findFirstActive<SplashVideo>();
    }
    void steps(int frames) {
        for (int i = 0; i < frames; ++i) engine.step();
    }
    std::string sceneName() { return engine.activeScene().name(); }

    screens_test::LogSwitchGuard logSwitch;
    game_test::GameTestEngine game;
    engine::core::Engine& engine = game.engine;
};

TEST_F(SplashVideoTest, PlaysTheWholeClipAndThenLoadsTheMainScene) {
    SplashVideo* splash = start();
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(splash->Playback(), nullptr);
    EXPECT_TRUE(splash->Playback()->cancellable());

    // 60 frames of 1/30 s each follow the opening frame; the last of them ends the clip and the
    // scene changes at the end of that frame.
    steps(59);
    EXPECT_EQ(sceneName(), "Logo");
    EXPECT_FALSE(splash->Playback()->finished());
    steps(1);
    EXPECT_EQ(sceneName(), "Main");
}

TEST_F(SplashVideoTest, ATouchCancelsTheClipAndTheMainSceneLoadsInThatFrame) {
    SplashVideo* splash = start();
    steps(10);
    engine::core::Ref<SplashVideo> alive(splash);
    engine.service<engine::input::InputState>().queue(engine::input::InputEvent::pointerDown(0, {50, 50}));
    engine.step();
    EXPECT_FALSE(alive) << "the logo scene was replaced";
    EXPECT_EQ(sceneName(), "Main");
}

TEST_F(SplashVideoTest, AMissingVideoGoesStraightToTheMainScene) {
    engine::log::Capture log;
    engine::core::SceneObject* object = engine.activeScene().createObject("SplashVideo");
    object->setActive(false);
    auto* splash = object->addComponent<SplashVideo>();
    splash->videoUrl = "Video/none";
    splash->mainScene = "Main";
    object->setActive(true);
    engine.step();
    EXPECT_EQ(sceneName(), "Main");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("Video/none"), std::string::npos);
}

int channelDifference(engine::render::Pixel a, int r, int g, int b) {
    return std::abs(a.r - r) + std::abs(a.g - g) + std::abs(a.b - b);
}

// The mean colour difference between the screen and the video frame, when screen pixel (x, y) shows
// the frame's 2 x 2 block at (2x, rowOffset + 2y).
double meanDifference(const engine::render::Image& screen, const engine::video::RgbaImage& frame,
                      int rowOffset) {
    double total = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const std::uint8_t* p = frame.pixelAt(2 * x + dx, rowOffset + 2 * y + dy);
                    r += p[0], g += p[1], b += p[2];
                }
            total += channelDifference(screen.at(x, y), r / 4, g / 4, b / 4);
        }
    return total / (screen.width() * screen.height());
}

TEST_F(SplashVideoTest, TheFrameFillsTheScreenAndTheOverflowIsCropped) {
    auto& display = engine.service<engine::platform::Display>();
    display.openOffscreen(180, 180);
    SplashVideo* splash = start();
    steps(30);
    const engine::render::Image screen = display.capture();
    const engine::video::RgbaImage& frame = splash->Playback()->frame();
    ASSERT_EQ(frame.width, 360);
    ASSERT_EQ(frame.height, 640);

    // Half scale, the middle 360 rows kept: 140 rows cut off at the top and at the bottom.
    const double cropped = meanDifference(screen, frame, 140);
    const double uncropped = meanDifference(screen, frame, 0);
    EXPECT_LT(cropped, 12.0);
    EXPECT_GT(uncropped, 2 * cropped);
}

}  // namespace
