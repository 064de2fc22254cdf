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

// A logo scene of the splash video alone (the shipped 2 s clip of 750 x 750 at 30 fps), with an empty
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

// The mean colour difference between rows top..top + frame.height / 2 of the screen and the video frame
// shown at half scale from the screen's left edge down from `top`.
double meanDifference(const engine::render::Image& screen, const engine::video::RgbaImage& frame, int top) {
    double total = 0;
    for (int y = 0; y < frame.height / 2; ++y)
        for (int x = 0; x < frame.width / 2; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const std::uint8_t* p = frame.pixelAt(2 * x + dx, 2 * y + dy);
                    r += p[0], g += p[1], b += p[2];
                }
            total += channelDifference(screen.at(x, top + y), r / 4, g / 4, b / 4);
        }
    return total / (frame.width / 2 * (frame.height / 2));
}

TEST_F(SplashVideoTest, TheWholeFrameIsFittedInsideTheScreenOnWhite) {
    auto& display = engine.service<engine::platform::Display>();
    display.openOffscreen(375, 667);
    SplashVideo* splash = start();
    steps(30);
    const engine::render::Image screen = display.capture();
    const engine::video::RgbaImage& frame = splash->Playback()->frame();
    ASSERT_EQ(frame.width, 750);
    ASSERT_EQ(frame.height, 750);

    // Half scale across the whole width, centred: white bands of 146 rows above and below.
    const double fitted = meanDifference(screen, frame, 146);
    EXPECT_LT(fitted, 12.0);
    EXPECT_GT(meanDifference(screen, frame, 100), 2 * fitted);
    for (const int row : {0, 145, 521, 666})
        for (int x = 0; x < 375; x += 25) EXPECT_LT(channelDifference(screen.at(x, row), 255, 255, 255), 6);
}

}  // namespace
