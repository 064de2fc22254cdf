/*
 * Tests the main menu: the texts it fills in, the screens its buttons open, the sound switch and
 * the like button's store link. The fixture creates the application controller, the level manager
 * and the UI controller, then three panels which it registers with that controller. One engine
 * step binds the buttons before a test taps them. Results are read from the panels' visibility,
 * the game state, the saved settings, the audible sounds and the links handed to the opener.
 */
#include "src/ui/main_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/enum_name.h"
#include "src/core/game_ctrl.h"
#include "src/core/level_manager.h"
#include "src/core/main.h"
#include "src/foundation/localization.h"
#include "src/foundation/sound_manager.h"
#include "src/ui/level_ui.h"
#include "src/ui/statistics_ui.h"
#include "src/ui/ui_ctrl.h"
#include "unit/game/support/screen_sounds.h"
#include "unit/game/support/screens_test_support.h"
#include "unit/game/support/shipped_main.h"

using game::core::GameCtrl;
using game::core::GameState;
using game::foundation::SoundManager;
using game::ui::MainUI;

namespace {

// The project's main menu and level select templates, wired to the UI controller as the main scene
// wires them, with the application controller the game ships.
class MainUITest : public screens_test::ScreensFixture {
protected:
    MainUITest() {
        game.useProjectResources();
        // Supplies the version shown in the menu and the game catalogue that the like button tests
        // read.
        app = screens_test::shippedMain(engine);
        // The level select fills its cells from this sequence, so it is built before the play
        // button can open that screen.
        engine.activeScene()
            .createObject("LevelManager")
            ->addComponent<game::core::LevelManager>()
            ->InitLevelSequence();
        auto* screens = engine.activeScene().createObject("UICtrl")->addComponent<game::ui::UICtrl>();
        menu = instantiate("UI/Panel/MainUI", canvasObject)->getComponent<MainUI>();
        levels = instantiate("UI/Panel/LevelUI", canvasObject)->getComponent<game::ui::LevelUI>();
        statistics =
            instantiate("UI/Panel/StatisticsUI", canvasObject)->getComponent<game::ui::StatisticsUI>();
        // The tests expect these very panels to appear, so they are registered before the first
        // step and before any tap.
        screens->mainUI = menu;
        screens->levelUI = levels;
        screens->statisticsUI = statistics;
        // The sound manager has to exist before the step below for its saved switches to be
        // restored in that step.
        SoundManager::Instance();
        engine.step();  // panels bind their buttons; the sound switches are restored
    }

    game::core::Main* app = nullptr;
    MainUI* menu = nullptr;
    game::ui::LevelUI* levels = nullptr;
    game::ui::StatisticsUI* statistics = nullptr;
};

TEST_F(MainUITest, ShowingTheMenuFillsItsTextsAndMakesItTheCurrentScreen) {
    // Starts from another state, so that MainUI afterwards can only come from Show.
    GameCtrl::Instance()->gameState = GameState::PlayUI;
    menu->Show();
    EXPECT_TRUE(menu->IsShow());
    EXPECT_EQ(GameCtrl::Instance()->gameState, GameState::MainUI);
    EXPECT_EQ(menu->versionText->text(), app->startShowVersion + "_N")
        << "the version with the channel suffix";
    EXPECT_EQ(menu->titleText->text(), game::foundation::Localization::Instance()->GetString("title"));
    EXPECT_FALSE(menu->titleText->text().empty());
    // The two sound pictures are switched by their enabled flags and are never both on in these
    // checks: one stands for sound on, the other for sound off.
    EXPECT_TRUE(menu->soundOpen->enabled());
    EXPECT_FALSE(menu->soundClose->enabled());
}

TEST_F(MainUITest, ThePlayButtonOpensTheLevelSelect) {
    menu->Show();
    tap(*menu->playBtn);
    EXPECT_EQ(screens_test::audibleEffects(), std::vector<std::string>{"Audio_btn"});
    EXPECT_FALSE(menu->IsShow());
    EXPECT_TRUE(levels->IsShow());
    // Ten cells show that the screen was really filled through Show and not merely made visible.
    EXPECT_EQ(levels->Items().size(), 10u);
    EXPECT_EQ(GameCtrl::Instance()->gameState, GameState::LevelUI);
}

TEST_F(MainUITest, SwitchingSoundOffIsSilentAndSwitchingItOnClicks) {
    menu->Show();
    tap(*menu->soundBtn);
    EXPECT_FALSE(SoundManager::Instance()->SoundOpen());
    // The setting holds 2 for off and 1 for on. Reading it with the default 0 tells a stored value
    // from a missing one.
    EXPECT_EQ(game.settings().getInt("SoundRavo", 0), 2);
    EXPECT_TRUE(screens_test::audibleEffects().empty());
    EXPECT_FALSE(menu->soundOpen->enabled());
    EXPECT_TRUE(menu->soundClose->enabled());
    for (int i = 0; i < 10; ++i) engine.step();  // the silent click runs out

    tap(*menu->soundBtn);
    EXPECT_TRUE(SoundManager::Instance()->SoundOpen());
    EXPECT_EQ(game.settings().getInt("SoundRavo", 0), 1);
    // The switch has already taken effect when the click is played: switching on is heard, while
    // switching off above was not.
    EXPECT_EQ(screens_test::audibleEffects(), std::vector<std::string>{"Audio_btn"});
    EXPECT_TRUE(menu->soundOpen->enabled());
    EXPECT_FALSE(menu->soundClose->enabled());
}

TEST_F(MainUITest, TheStatisticsButtonOpensTheStatisticsOverTheMenu) {
    menu->Show();
    tap(*menu->staticticsBtn);
    EXPECT_EQ(screens_test::audibleEffects(), std::vector<std::string>{"Audio_btn"});
    EXPECT_TRUE(statistics->IsShow());
    // Unlike the play button, this one does not hide the menu, so both panels are shown at once.
    EXPECT_TRUE(menu->IsShow()) << "the menu stays underneath";
}

// The like button opens the shipped game's own row on every channel, by the channel's link.
struct LikeCase {
    game::core::EChannelType channel;
    // A pointer to the member of the catalogue row that holds the expected link, so one test body
    // can read a different field for each channel.
    std::string game::core::RavoGameData::*link;
};

class MainUILikeTest : public MainUITest, public ::testing::WithParamInterface<LikeCase> {};

TEST_P(MainUILikeTest, TheLikeButtonOpensThisGamesOwnStorePage) {
    const LikeCase c = GetParam();
    ASSERT_NE(app, nullptr);
    // The channel is set before the catalogue is built and the menu is shown, so both happen under
    // the channel being tested.
    app->channelType = c.channel;
    app->InitRavoGameData();
    const std::optional<game::core::RavoGameData> own = app->GetRavoGameData(app->gameType);
    // A fatal check, because the optional is dereferenced below and that is undefined when it is
    // empty.
    ASSERT_TRUE(own.has_value()) << "the catalogue has the shipped game's row";
    menu->Show();
    tap(*menu->likeBtn);
    EXPECT_EQ(screens_test::audibleEffects(), std::vector<std::string>{"Audio_btn"});
    // Comparing the whole list also proves that one tap opens exactly one link.
    EXPECT_EQ(game.opener->opened, std::vector<std::string>{(*own).*c.link});
}

// Several channels share a field: AppleStore and None expect the same link as TapTap. Each test
// takes its name from the channel, so a channel may appear only once in this list.
INSTANTIATE_TEST_SUITE_P(
    Channels, MainUILikeTest,
    ::testing::Values(
        LikeCase{game::core::EChannelType::GooglePlay, &game::core::RavoGameData::androidUrl},
        LikeCase{game::core::EChannelType::AppleStore, &game::core::RavoGameData::android_TAP_URL},
        LikeCase{game::core::EChannelType::HYKB, &game::core::RavoGameData::android_HYKB_URL},
        LikeCase{game::core::EChannelType::CoolApk, &game::core::RavoGameData::android_COOL_URL},
        LikeCase{game::core::EChannelType::TapTap, &game::core::RavoGameData::android_TAP_URL},
        LikeCase{game::core::EChannelType::None, &game::core::RavoGameData::android_TAP_URL}),
    [](const auto& row) { return game::core::enumName(row.param.channel); });

}  // namespace
