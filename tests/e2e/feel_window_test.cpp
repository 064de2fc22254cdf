// The moments of feedback in a real window, each captured from the window's pixels: the target
// reached during an attempt, a smashed egg and a struck bomb, the result card after a loss and
// after a new best, and the same-colour level with the colour-blind aid switched on from the main
// menu. Set RAVO_KEEP_CAPTURES to keep the captures of passing tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e/game_window.h"
#include "engine/ui/text.h"
#include "src/core/enum_name.h"
#include "src/core/level_manager.h"
#include "src/foundation/colour_blind_aid.h"
#include "src/foundation/localization.h"
#include "src/levels/colour_symbol.h"
#include "src/levels/level_eggs.h"
#include "src/levels/level_eggs_item.h"
#include "src/levels/level_same_color.h"
#include "src/levels/score_pop.h"
#include "src/ui/level_item.h"
#include "src/ui/result_ui.h"
#include "src/ui/target_reached_cue.h"

using game::core::LevelManager;
using game::core::LevelType;
using window_test::GameWindow;
using window_test::PixelBox;
using window_test::TestFolder;

namespace {

constexpr int kTolerance = 4;  // per channel, between two captures of the same renderer

// The window at the menu with every level open.
class FeelWindow : public testing::Test {
protected:
    // Starts the game in English with its data in the test's folder and waits for the main menu.
    // The extra settings come after max_level, so a test can add stored values, such as an earlier
    // best score, without losing the open levels.
    void open(std::vector<std::pair<std::string, int>> settings = {}) {
        app::Options options = window_test::windowOptions(folder, "English");
        options.settings = {{"max_level", 9}};
        options.settings.insert(options.settings.end(), settings.begin(), settings.end());
        game = std::make_unique<GameWindow>(folder, options);
        if (game->noDisplay()) GTEST_SKIP() << "SDL finds no display";
        ASSERT_TRUE(game->started()) << game->errors();
        ASSERT_TRUE(game->play("until-state MainUI 10\n")) << game->errors();
    }

    // Starts a level the way a player does, through the menu and the level select, so the game
    // must be at the main menu when this is called.
    void startLevel(LevelType level) {
        const auto& sequence = LevelManager::Instance()->levelSequence;
        const auto entry = std::find(sequence.begin(), sequence.end(), level);
        ASSERT_NE(entry, sequence.end());
        // Cells are addressed by their position in the sequence, not by level name: the third
        // level of the sequence is tapped as LevelUI/startButton[2]. Looking the position up keeps
        // the tests valid when the sequence is reordered.
        const std::string cell = "LevelUI/startButton[" + std::to_string(entry - sequence.begin()) + "]";
        ASSERT_TRUE(game->play("tap MainUI/playBtn\nuntil-state LevelUI 10\ntap " + cell +
                               "\nuntil-state PlayUI 10\nframes 20\n"))
            << game->errors();
        // Confirms that the tapped cell really led to the wanted level, as the path only carries a
        // number.
        ASSERT_EQ(LevelManager::Instance()->LevelBase()->levelType, level);
    }

    // Plays the tap level to the result card with the score `score(target)`: one real tap starts the
    // clock, the rest of the score and the nearly run-out clock are put in place so the test need not
    // wait 60 s.
    void tapLevelEndingWith(const std::function<int(int)>& score) {
        startLevel(LevelType::LevelClickOnTheButton);
        ASSERT_TRUE(game->play("tap LevelClickOnTheButton/button\nframes 2\n")) << game->errors();
        LevelManager* levels = LevelManager::Instance();
        // Assigned rather than added, so the point from the first tap does not count towards the
        // final score.
        levels->LevelBase()->score = score(levels->LevelBase()->targetScore);
        // With 0.05 s left the game's own clock ends the attempt, so the result card opens through
        // the normal path and not by a direct call to Show.
        levels->curLevelTime = 0.05f;
        ASSERT_TRUE(game->stepUntilState("ResultUI", 30));
        game->step(30);  // the card is up and the burst has flown
    }

    // The share of `object`'s rectangle that changes when it is squashed away: whether it is drawn.
    double drawnShare(engine::core::SceneObject& object, const engine::render::Image& frame) {
        // The box is measured while the object still has its normal size; after the squash below
        // there would be nothing to measure. `frame` should be captured just before the call,
        // since anything else that changes inside the box is counted too.
        const PixelBox box = game->boxOf(object).shrunk(2);
        const engine::core::Vec3 scale = object.localScale();
        // Squashing leaves the object active, so its active state, which several tests check, is
        // not touched. The scale is put back right after the capture, so the same frame can serve
        // for further objects.
        object.setLocalScale({0, 0, 0});
        const engine::render::Image without = game->capture();
        object.setLocalScale(scale);
        // A box of 100 x 40 with 200 differing pixels gives 200 / 4000 = 0.05. An empty box gives
        // 0 instead of a division by zero, which fails the callers' lower bounds. Those bounds are
        // lower for texts than for pictures, because letters fill only a small part of their
        // rectangle.
        return box.area() > 0
                   ? static_cast<double>(window_test::countDiffering(frame, without, box, kTolerance)) /
                         box.area()
                   : 0;
    }

    // Declared before the window because members are destroyed in reverse order: the game closes
    // first and its folder goes after it.
    TestFolder folder;
    std::unique_ptr<GameWindow> game;
};

TEST_F(FeelWindow, ReachingTheTargetPopsTheScoreAndShowsTheCueLine) {
    open();
    startLevel(LevelType::LevelClickOnTheButton);
    LevelManager* levels = LevelManager::Instance();
    game::core::LevelBase* level = levels->LevelBase();
    ASSERT_TRUE(game->play("tap LevelClickOnTheButton/button\nframes 2\n")) << game->errors();
    // One short of the target, followed by a step, lets the cue see a score that must not trigger
    // it. The final point then comes from a real tap, so the test covers the moment of crossing
    // and not just a score that was put in place.
    level->score = level->targetScore - 1;
    game->step();
    auto* cue = game->engine().findFirstActive<game::ui::TargetReachedCue>();
    ASSERT_NE(cue, nullptr);
    EXPECT_FALSE(cue->shown()) << "one short of the target";

    ASSERT_TRUE(game->play("tap LevelClickOnTheButton/button\nframes 8\n")) << game->errors();
    // Exact equality shows that the tap added one point and that reaching the target, without
    // passing it, is enough for the cue.
    ASSERT_EQ(level->score, level->targetScore);
    EXPECT_TRUE(levels->isPlaying) << "the clock runs on";
    EXPECT_TRUE(cue->shown());
    const engine::render::Image frame = game->capture();
    // The trace is printed only when a check below fails, and then names the saved picture to look
    // at.
    SCOPED_TRACE("window capture " + game->save(frame, "target_reached"));
    EXPECT_EQ(cue->line->text(), "Target reached!");
    EXPECT_GT(drawnShare(cue->line->sceneObject(), frame), 0.03) << "the cue line is drawn";
    auto* pop = game->engine().findFirstActive<game::levels::ScorePop>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->scoreText->colour(), pop->reachedColour);
}

TEST_F(FeelWindow, ASmashedEggCracksAndAStruckBombExplodes) {
    open();
    // The egg level is outside the sequence, so startLevel cannot find it; it has its own button
    // on the level select.
    ASSERT_TRUE(
        game->play("tap MainUI/playBtn\nuntil-state LevelUI 10\ntap LevelUI/eggsBtn\n"
                   "until-state PlayUI 10\nframes 20\n"))
        << game->errors();
    auto* level = game->engine().findFirstActive<game::levels::LevelEggs>();
    ASSERT_NE(level, nullptr);
    game::levels::LevelEggsItem* egg = nullptr;
    game::levels::LevelEggsItem* bomb = nullptr;
    // Takes the first item holding an egg and the first empty one. The empty one is turned into a
    // bomb further down, so the test does not have to wait for the game to place one.
    for (const auto& ref : level->itemList) {
        game::levels::LevelEggsItem* item = ref.get();
        if (!item) continue;
        if (!egg && item->itemState == game::levels::EggsItemState::Egg)
            egg = item;
        else if (!bomb && item->itemState == game::levels::EggsItemState::None)
            bomb = item;
    }
    ASSERT_NE(egg, nullptr);
    ASSERT_NE(bomb, nullptr);

    const std::string eggPath = "LevelEggs/itemList/" + egg->sceneObject().name() + "/button";
    ASSERT_TRUE(game->play("tap " + eggPath + "\nframes 3\n")) << game->errors();
    // The state and the picture part ways here: the item is already empty while the flash still
    // plays the broken egg on top of it.
    EXPECT_EQ(egg->itemState, game::levels::EggsItemState::None) << "the egg still empties at once";
    ASSERT_TRUE(egg->smashFlash && egg->smashFlash->playing());
    const engine::render::Image cracked = game->capture();
    SCOPED_TRACE("window capture " + game->save(cracked, "egg_smashed"));
    EXPECT_GT(drawnShare(egg->smashFlash->picture->sceneObject(), cracked), 0.15)
        << "the broken egg is drawn";

    bomb->UpdateItem(game::levels::EggsItemState::Bomb);
    game->step(12);  // grown in
    const std::string bombPath = "LevelEggs/itemList/" + bomb->sceneObject().name() + "/button";
    ASSERT_TRUE(game->play("tap " + bombPath + "\nframes 5\n")) << game->errors();
    // Unlike the egg, which becomes None when tapped, a tapped bomb keeps its state while the
    // explosion plays.
    EXPECT_EQ(bomb->itemState, game::levels::EggsItemState::Bomb) << "a struck bomb stays";
    ASSERT_TRUE(bomb->explodeFlash && bomb->explodeFlash->playing());
    const engine::render::Image exploding = game->capture();
    SCOPED_TRACE("window capture " + game->save(exploding, "bomb_exploding"));
    EXPECT_GT(drawnShare(bomb->explodeFlash->picture->sceneObject(), exploding), 0.1)
        << "the explosion is drawn";
}

TEST_F(FeelWindow, ALossCardShowsTheScoreAgainstTheTargetAndWhatWasMissing) {
    open();
    // The target is ignored: a fixed 3 is a loss as long as the target is above 3. With a target
    // of 20 the card would read "3 / 20" and "17 to go".
    tapLevelEndingWith([](int) { return 3; });
    auto* result = game->engine().findFirstActive<game::ui::ResultUI>();
    ASSERT_NE(result, nullptr);
    const int target = LevelManager::Instance()->LevelBase()->targetScore;
    const engine::render::Image frame = game->capture();
    SCOPED_TRACE("window capture " + game->save(frame, "loss_card"));
    EXPECT_EQ(result->scoreLineText->text(), "3 / " + std::to_string(target));
    EXPECT_EQ(result->resultText->text(), "Target Missed");
    EXPECT_FALSE(result->newBestText->sceneObject().activeSelf());
    EXPECT_GT(drawnShare(result->scoreLineText->sceneObject(), frame), 0.05);
    EXPECT_EQ(result->shortfallText->text(), std::to_string(target - 3) + " to go");
    EXPECT_GT(drawnShare(result->shortfallText->sceneObject(), frame), 0.03);
}

TEST_F(FeelWindow, AWinCardCelebratesANewBest) {
    // Seeds an earlier best of 10 for the tap level, so the card has something to beat. The score
    // of target + 5 has to be above 10 for the new-best text to appear.
    open({{"LevelClickOnTheButton", 10}});
    tapLevelEndingWith([](int target) { return target + 5; });
    auto* result = game->engine().findFirstActive<game::ui::ResultUI>();
    ASSERT_NE(result, nullptr);
    const int target = LevelManager::Instance()->LevelBase()->targetScore;
    const engine::render::Image frame = game->capture();
    SCOPED_TRACE("window capture " + game->save(frame, "win_card"));
    EXPECT_EQ(result->resultText->text(), "Level Complete");
    // After a win the score line holds the larger of the old best and the new score, which is the
    // new score here.
    EXPECT_EQ(result->scoreLineText->text(), "Best: " + std::to_string(target + 5));
    ASSERT_TRUE(result->newBestText->sceneObject().activeSelf());
    EXPECT_EQ(result->newBestText->text(), "New best!");
    EXPECT_GT(drawnShare(result->newBestText->sceneObject(), frame), 0.03);
    // The shortfall text belongs to a loss only, so a win has to switch it off.
    EXPECT_FALSE(result->shortfallText->sceneObject().activeSelf());
}

TEST_F(FeelWindow, TheColourBlindAidFromTheMenuMarksEveryColourOfTheSameColourLevel) {
    open();
    // The menu button toggles the aid, so the tap below only proves that it switches on if it was
    // off before.
    ASSERT_FALSE(game::foundation::ColourBlindAid::Instance()->On()) << "off by default";
    ASSERT_TRUE(game->play("tap MainUI/colourAidBtn\nframes 2\n")) << game->errors();
    ASSERT_TRUE(game::foundation::ColourBlindAid::Instance()->On());
    startLevel(LevelType::LevelSameColor);
    auto* level = game->engine().findFirstActive<game::levels::LevelSameColor>();
    ASSERT_NE(level, nullptr);
    const engine::render::Image frame = game->capture();
    SCOPED_TRACE("window capture " + game->save(frame, "same_colour_aid"));
    // One capture serves every cell, because drawnShare restores each symbol before the next is
    // examined.
    for (const auto& ref : level->tbList) {
        game::levels::TextButton* cell = ref.get();
        ASSERT_NE(cell, nullptr);
        auto* symbol = cell->sceneObject().getComponent<game::levels::ColourSymbol>();
        ASSERT_NE(symbol, nullptr);
        SCOPED_TRACE(cell->sceneObject().name());
        ASSERT_TRUE(symbol->symbol->sceneObject().activeSelf());
        // The expected symbol is worked out from the colour the cell has now, so the check holds
        // whichever colours the level dealt.
        EXPECT_EQ(symbol->symbol->sprite(), game::levels::ColourSymbol::SymbolFor(cell->image->colour()));
        EXPECT_GT(drawnShare(symbol->symbol->sceneObject(), frame), 0.15) << "the symbol is drawn";
    }
}

TEST_F(FeelWindow, TheEnglishLevelSelectNamesEveryLevelInEnglish) {
    open();
    ASSERT_TRUE(game->play("tap MainUI/playBtn\nuntil-state LevelUI 10\nframes 30\n")) << game->errors();
    const engine::render::Image frame = game->capture();
    SCOPED_TRACE("window capture " + game->save(frame, "level_select_english"));
    engine::core::SceneObject* levelUi = game->find("LevelUI");
    ASSERT_NE(levelUi, nullptr);
    std::vector<game::ui::LevelItem*> cells;
    levelUi->collectComponentsInChildren<game::ui::LevelItem>(cells);
    // Without this count a missing cell would go unnoticed, as the loop below only checks the
    // cells it finds.
    ASSERT_EQ(cells.size(), LevelManager::Instance()->levelSequence.size());
    for (game::ui::LevelItem* cell : cells) {
        engine::ui::Text* name = cell->nameText.get();
        ASSERT_NE(name, nullptr);
        const std::string shown(name->text());
        SCOPED_TRACE("the cell of " + game::core::enumName(cell->GetLevelType()) + " reads \"" + shown +
                     "\"");
        // Compares with the language table instead of fixed words, so rewording a name does not
        // break the test. The next check covers what this one cannot: a table entry that is itself
        // not in English.
        EXPECT_EQ(shown, game::foundation::Localization::Instance()->GetString(
                             "level_name_" + game::core::enumName(cell->GetLevelType())));
        EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](char c) {
            // Every byte of a non-ASCII character in UTF-8 is 0x80 or above. The cast matters
            // where char is signed: the byte 0xE4 would be -28 there and pass as below 0x80.
            return static_cast<unsigned char>(c) < 0x80;
        })) << "no Chinese left on the English screen";
        EXPECT_GT(drawnShare(name->sceneObject(), frame), 0.02) << "the name is drawn";
    }
}

TEST_F(FeelWindow, TheScaleLevelsTellAPlayerWithoutATouchScreenAboutTheWheel) {
    open();
    // This one scale level is the only one the test opens.
    startLevel(LevelType::LevelSmall2Big);
    engine::core::SceneObject* hint = game->find("LevelSmall2Big/wheelHint");
    ASSERT_NE(hint, nullptr);
    const auto* text = hint->getComponent<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    // The virtual display has no touch screen.
    EXPECT_TRUE(text->isActiveAndEnabled());
    EXPECT_EQ(text->text(), "Mouse: roll the wheel up to spread");
    const engine::render::Image frame = game->capture();
    SCOPED_TRACE("window capture " + game->save(frame, "small_to_big_hints"));
    // An enabled text with the right words could still be invisible, so the pixels are checked as
    // well.
    EXPECT_GT(drawnShare(*hint, frame), 0.02);
}

}  // namespace
