// The first scene: the store manager's template plays the intro while the main scene waits built in
// the background, and lets it in at the video's end.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "src/platform/hykb_manager.h"
#include "src/platform/platform_components.h"
#include "unit/game/support/screens_test_support.h"

namespace {

using engine::video::PixelRect;
using engine::video::PixelSize;
using game::platform::HYKBManager;

class HYKBIntro : public ::testing::Test {
protected:
    HYKBIntro() {
        // Component types have to be registered before a scene that names them is loaded.
        screens_test::registerScreenTypes();
        game::platform::registerPlatformComponents(engine::core::ComponentTypes::global());
        game.useProjectResources();
        engine.service<engine::resources::ResourceService>().registerSceneFile("Logo");
        // The builder captures this and counts its runs; a count above 1 would mean the scene was
        // built twice.
        engine.registerScene("Main", [this](engine::core::Scene& scene) {
            ++mainBuilt;
            scene.createObject("MainMarker");
            return true;
        });
    }
    HYKBManager* start() {
        engine.loadScene("Logo");
        engine.step();
        return HYKBManager::Instance();
    }
    // Counts the texts that begin with the prefix: rfind with position 0 matches only at the very
    // start. The full-width dash line is thus not confused with lines that have fewer dashes
    // before their words.
    int lines(const std::string& prefix) {
        int n = 0;
        for (const auto& text : log.texts()) n += text.rfind(prefix, 0) == 0;
        return n;
    }

    // Declared first, so it is destroyed last, after the engine and the capture.
    screens_test::LogSwitchGuard logSwitch;
    game_test::GameTestEngine game;
    // Refers into game and therefore has to be declared after it.
    engine::core::Engine& engine = game.engine;
    engine::log::Capture log;
    int mainBuilt = 0;
};

TEST_F(HYKBIntro, TheMainSceneWaitsBuiltUntilTheVideoEndsAndTheManagerSurvives) {
    HYKBManager* manager = start();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(mainBuilt, 1) << "built in the background at once";
    EXPECT_EQ(engine.activeScene().name(), "Logo");
    ASSERT_TRUE(manager->videoPlayer);
    EXPECT_TRUE(manager->videoPlayer->isPlaying());
    EXPECT_TRUE(log.contains("start main"));
    EXPECT_EQ(lines("-----------开始异步加载场景: "), 1);
    EXPECT_EQ(lines("-----------开始播放视频: "), 1);
    EXPECT_EQ(lines("---------------------------"), 2);

    // start has already stepped once, so this makes 59 frames, just under the 60 that 2 s take at
    // 30 frames a second. The three steps further down cross the end.
    for (int i = 0; i < 58; ++i) engine.step();
    EXPECT_EQ(engine.activeScene().name(), "Logo") << "the 2 s clip is still on";
    EXPECT_EQ(lines("-----------切场景: "), 0);
    for (int i = 0; i < 3; ++i) engine.step();
    EXPECT_EQ(engine.activeScene().name(), "Main");
    EXPECT_EQ(lines("-----------切场景: "), 1);
    EXPECT_EQ(mainBuilt, 1);
    // The same object as before the switch, so the manager outlives the scene it came from.
    EXPECT_EQ(HYKBManager::Instance(), manager);
    EXPECT_TRUE(manager->IsOverlayUp()) << "the overlay stays until the store checks end";
    ASSERT_TRUE(manager->bgImage);
    EXPECT_EQ(manager->bgImage->colour(), (engine::core::Colour{1, 1, 1, 1}));
}

// Phones, tall phones, tablets and desktop windows, portrait and landscape: the whole picture, as large
// as the screen allows and inside its edges, on the clip's own white; on the reference phone unscaled.
TEST_F(HYKBIntro, TheIntroShowsItsWholePictureInsideEveryShapeOfScreen) {
    HYKBManager* manager = start();
    const engine::video::VideoPlayback* playback = manager->videoPlayer->playback();
    ASSERT_NE(playback, nullptr);
    const int width = playback->clip().width();
    const int height = playback->clip().height();
    for (const PixelSize screen : std::initializer_list<PixelSize>{
             {375, 667}, {750, 1334}, {1080, 2400}, {2400, 1080}, {1600, 1200}, {1024, 768}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        const engine::video::VideoLayout layout = playback->layout(screen);
        // The source must be the full clip, so fitting may shrink the picture or leave borders but
        // not crop it.
        EXPECT_EQ(layout.source, (PixelRect{0, 0, width, height})) << "part of the picture is cropped";
        const PixelRect& shown = layout.destination;
        EXPECT_TRUE(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= screen.width &&
                    shown.y + shown.height <= screen.height)
            << "drawn at " << shown.x << ", " << shown.y << " size " << shown.width << "x" << shown.height;
        // Touching the screen in one direction is enough; together with the bounds above, this
        // makes it the largest fit.
        EXPECT_TRUE(shown.width == screen.width || shown.height == screen.height) << "smaller than it fits";
        EXPECT_EQ(layout.background, (engine::core::Colour{1, 1, 1, 1}));
    }
    EXPECT_EQ(playback->layout({750, 1334}).destination.width, width) << "scaled on the reference phone";
}

TEST_F(HYKBIntro, ALoopingVideoSwitchesOnceAndRepeatsOnlyTheColourAndTheLine) {
    HYKBManager* manager = start();
    // Set after the intro has begun. 201 frames hold three ends of a 2 s clip, at 2, 4 and 6 s,
    // hence at least three switch lines but a single build of the main scene.
    manager->videoPlayer->isLooping = true;
    for (int i = 0; i < 200; ++i) engine.step();
    EXPECT_EQ(engine.activeScene().name(), "Main");
    EXPECT_EQ(mainBuilt, 1);
    EXPECT_GE(lines("-----------切场景: "), 3);
}

TEST_F(HYKBIntro, AVideoThatCannotPlayLetsTheMainSceneInAtOnce) {
    // start() is not used, because it would step a frame and begin the video before the url could
    // be changed.
    engine.loadScene("Logo");
    HYKBManager::Instance()->videoPlayer->url = "Video/none";
    engine.step();
    engine.step();
    EXPECT_EQ(engine.activeScene().name(), "Main");
}

TEST_F(HYKBIntro, PlayMovieFitsTheVideoInsideTheScreenAndSaysWhenItIsOver) {
    HYKBManager* manager = start();
    // Lets the intro run out, so that what follows belongs to PlayMovie alone.
    for (int i = 0; i < 65; ++i) engine.step();
    ASSERT_EQ(engine.activeScene().name(), "Main");
    // The player is switched off, so PlayMovie has to switch it on again before it can play.
    manager->videoPlayer->sceneObject().setActive(false);
    // Drops the intro's lines; without this the final count of scene switches would not be 0.
    log.clear();
    manager->PlayMovie();
    EXPECT_TRUE(log.contains("开始播放视频"));
    EXPECT_TRUE(manager->videoPlayer->isPlaying());
    EXPECT_TRUE(manager->videoPlayer->fitInside);
    for (int i = 0; i < 65; ++i) engine.step();
    EXPECT_TRUE(log.contains("视频播放结束"));
    // At the end the player is put away again, and no scene changes.
    EXPECT_FALSE(manager->videoPlayer->sceneObject().activeSelf());
    EXPECT_EQ(lines("-----------切场景: "), 0) << "the movie is not the intro";
}

}  // namespace
