// The test-ad overlay of a simulated network in a real window: drawn over the result screen, and
// closed by a click of the X server's own pointer on its close button, after which the game is back.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game_window.h"
#include "e2e/window_with_pointer.h"
#include "e2e/x_pointer.h"
#include "engine/ui/button.h"
#include "services/ads/ad_networks.h"
#include "src/ads/sdk_manager.h"
#include "src/core/level_manager.h"

using window_test::GameWindow;
using window_test::PixelBox;
using window_test::TestFolder;
using window_test::XPointer;

namespace {

constexpr int kFrameCap = 90;
// Applied per channel: a difference of 4 still counts as equal, while 5 in a single channel makes
// the pixel differ.
constexpr int kTolerance = 4;

TEST(TestAdClickWindow, TheOverlayIsDrawnOverTheResultScreenAndItsCloseButtonClosesIt) {
    TestFolder folder;
    app::Options options = window_test::windowOptions(folder, "English");
    options.channel = "GooglePlay";
    OPEN_WINDOW_WITH_POINTER(window, folder, options);
    GameWindow& game = *window.game;
    auto& pointer = window.pointer;
    std::string error;
    // It stays up until it is clicked away.
    ASSERT_TRUE(game.engine().service<services::ads::AdNetworks>().addOverride(
        "AdMob.interstitialSeconds=600", error))
        << error;

    ASSERT_TRUE(
        game.play("until-state MainUI 10\ntap MainUI/playBtn\nuntil-state LevelUI 10\n"
                  "tap LevelUI/startButton[0]\nuntil-state PlayUI 10\ntap LevelClickOnTheButton/button\n"))
        << game.errors();
    // Written only after the script has reached PlayUI, so it shortens the attempt that is already
    // running, and the wait for ResultUI below stays within its limit.
    game::core::LevelManager::Instance()->curLevelTime = 0.05f;  // the rest of the attempt, shortened
    ASSERT_TRUE(game.play("until-state ResultUI 20\nframes 40\n")) << game.errors();
    // Baseline for both later comparisons, with the overlay up and after it has closed, so it has
    // to be taken before the ad is shown.
    const engine::render::Image result = game.capture();
    const std::string resultPath = game.save(result, "result");

    game::ads::SDKManager::Instance()->ShowInterAd();  // the interstitial preloaded at the start
    // The overlay need not exist as soon as ShowInterAd returns, so frames are stepped until its
    // close button can be found.
    ASSERT_TRUE(game.stepUntil([&] { return game.find("TestAdOverlay/closeBtn") != nullptr; }, kFrameCap));
    game.step(2);
    const engine::render::Image shown = game.capture();
    const std::string shownPath = game.save(shown, "result_with_test_ad");
    SCOPED_TRACE("captures " + resultPath + " and " + shownPath);
    const PixelBox screen{0, 0, shown.width(), shown.height()};
    // At least half of the pixels must change: 460,800 of a 1280 by 720 window.
    EXPECT_GE(window_test::countDiffering(result, shown, screen, kTolerance), screen.area() / 2)
        << "the overlay covers the result screen";

    engine::core::SceneObject* close = game.find("TestAdOverlay/closeBtn");
    ASSERT_NE(close, nullptr);
    auto* button = close->getComponent<engine::ui::Button>();
    // Window points, the coordinates the pointer is moved in; captures are measured in output
    // pixels, which can differ on a high-density display.
    const auto centre = game.centreInWindowPoints(*close);
    ASSERT_TRUE(centre);
    bool closed = false;
    // Up to three tries, as a press can miss the game. The loop ends as soon as the overlay is
    // gone, so the button pointer taken above is not used after that.
    for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
        ASSERT_TRUE(pointer->moveTo(static_cast<int>(centre->x), static_cast<int>(centre->y)));
        game.step();
        pointer->press();
        // The press is held until the game reports it, for up to 30 frames; a press and release
        // falling between two frames could go unnoticed.
        const bool pressed = game.stepUntil([&] { return button->isPressed(); }, kFrameCap / 3);
        // Released whether or not the press was seen, so the next attempt starts with the mouse
        // button up.
        pointer->release();
        pointer->park();
        game.step();
        // An unseen press short-circuits the wait of up to 90 frames and goes straight to the next
        // attempt.
        closed = pressed && game.stepUntil([&] { return game.find("TestAdOverlay") == nullptr; }, kFrameCap);
    }
    ASSERT_TRUE(closed) << "the click on the close button took the overlay away";
    game.step(3);
    const auto entries = game.engine().service<services::ads::AdNetworks>().journal().entries();
    // Guards the back() call below, which is undefined on an empty container.
    ASSERT_FALSE(entries.empty());
    // The last journal entry must be the closing, so the ad network has to have recorded it too,
    // beyond the overlay's object disappearing.
    EXPECT_EQ(entries.back().event, services::ads::AdEventKind::Closed);
    const engine::render::Image after = game.capture();
    // Under a twentieth may still differ from the baseline, fewer than 46,080 pixels at 1280 by
    // 720, against the half required while the overlay was up.
    EXPECT_LT(window_test::countDiffering(result, after, screen, kTolerance), screen.area() / 20)
        << "the result screen is back (capture " << game.save(after, "result_after_test_ad") << ")";
}

}  // namespace
