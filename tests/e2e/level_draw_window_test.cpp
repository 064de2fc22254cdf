// Every level started from the level select in a real window and read back from the window's pixels:
// the level's main pieces are drawn where their rectangles say. A piece counts as drawn when hiding
// it (squashed to nothing) changes its rectangle, so what is there is the piece and not the play
// screen's background. The window uses the default (accelerated where there is one) renderer, as a
// player's does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/game_window.h"
#include "src/core/enum_name.h"
#include "src/core/level_manager.h"
#include "src/levels/level_4_boxs.h"
#include "src/levels/text_button.h"

using game::core::LevelType;
using window_test::GameWindow;
using window_test::PixelBox;
using window_test::TestFolder;

namespace {

// Per channel. The two captures come from the same renderer, so what the piece does not cover is
// the same to the bit; the tolerance only keeps faint edges out.
constexpr int kTolerance = 4;

using Pieces = std::vector<std::pair<std::string, engine::core::SceneObject*>>;

struct LevelPieces {
    LevelType level;
    // The widgets that make the level, named for the messages; null where a widget is missing.
    std::function<Pieces(GameWindow&)> pieces;
    // Share of a piece's rectangle that must change when the piece is hidden; thin or round pieces
    // and texts cover less of their rectangle.
    double coverage = 0.2;
};

// Pieces named by driver paths.
std::function<Pieces(GameWindow&)> at(std::vector<std::string> paths) {
    return [paths](GameWindow& game) {
        Pieces found;
        for (const std::string& path : paths) found.emplace_back(path, game.find(path));
        return found;
    };
}

// The four cells that the four-boxes level shows, wherever its random draw put them.
Pieces shownBoxes(GameWindow& game) {
    Pieces found;
    auto* level = game.engine().findFirstActive<game::levels::Level4Boxs>();
    if (!level) return {{"Level4Boxs", nullptr}};
    for (int index : level->ActiveIndexList()) {
        game::levels::TextButton* cell = level->tbList[static_cast<size_t>(index)].get();
        found.emplace_back("Level4Boxs cell " + std::to_string(index), cell ? &cell->sceneObject() : nullptr);
    }
    return found;
}

std::ostream& operator<<(std::ostream& out, const LevelPieces& row) {
    return out << game::core::enumName(row.level);
}

class LevelDrawWindow : public testing::TestWithParam<LevelPieces> {};

TEST_P(LevelDrawWindow, MainPiecesAreDrawnInTheirRectangles) {
    const LevelPieces& row = GetParam();
    TestFolder folder;
    app::Options options = window_test::windowOptions(folder, "English");
    options.settings = {{"max_level", 9}};  // every cell of the level select open
    GameWindow game(folder, options);
    if (game.noDisplay()) GTEST_SKIP() << "SDL finds no display";
    ASSERT_TRUE(game.started()) << game.errors();
    ASSERT_TRUE(game.play("until-state MainUI 10\ntap MainUI/playBtn\nuntil-state LevelUI 10\n"))
        << game.errors();

    if (row.level == LevelType::LevelEggs) {
        ASSERT_TRUE(game.play("tap LevelUI/eggsBtn\nuntil-state PlayUI 10\n")) << game.errors();
    } else {
        const auto& sequence = game::core::LevelManager::Instance()->levelSequence;
        const auto entry = std::find(sequence.begin(), sequence.end(), row.level);
        ASSERT_NE(entry, sequence.end()) << "not in the level sequence";
        const std::string cell = "LevelUI/startButton[" + std::to_string(entry - sequence.begin()) + "]";
        ASSERT_TRUE(game.play("tap " + cell + "\nuntil-state PlayUI 10\n")) << game.errors();
    }
    ASSERT_EQ(game::core::LevelManager::Instance()->LevelBase()->levelType, row.level);
    game.step(30);  // the play screen's entrance settles

    const std::string name = game::core::enumName(row.level);
    const engine::render::Image frame = game.capture();
    const std::string framePath = game.save(frame, name);
    SCOPED_TRACE("window capture " + framePath);
    const Pieces pieces = row.pieces(game);
    ASSERT_FALSE(pieces.empty());
    for (const auto& [path, piece] : pieces) {
        SCOPED_TRACE(path);
        ASSERT_NE(piece, nullptr) << "not shown";
        const PixelBox box = game.boxOf(*piece);
        ASSERT_TRUE(box.inside(frame))
            << box << " is not inside the " << frame.width() << "x" << frame.height() << " window";
        // Some pieces start small (the balloon, the picture to enlarge): their edges count for more.
        const PixelBox inner = box.shrunk(std::min(3, std::min(box.width(), box.height()) / 4));
        ASSERT_GE(std::min(inner.width(), inner.height()), 3) << box << " is too small to be seen";
        // Squashed to nothing rather than deactivated, so a grid keeps every other cell where it was.
        const engine::core::Vec3 scale = piece->localScale();
        piece->setLocalScale({0, 0, 0});
        const engine::render::Image without = game.capture();
        piece->setLocalScale(scale);
        std::string file = path;
        std::replace(file.begin(), file.end(), '/', '_');
        const std::string withoutPath = game.save(without, name + "_without_" + file);
        const int changed = window_test::countDiffering(frame, without, inner, kTolerance);
        EXPECT_GE(changed, static_cast<int>(inner.area() * row.coverage))
            << changed << " of " << inner.area() << " pixels in " << box
            << " change when it is hidden (capture " << withoutPath << ")";
    }
}

const LevelPieces kLevels[] = {
    {LevelType::LevelClickOnTheButton,
     at({"LevelClickOnTheButton/button", "LevelClickOnTheButton/button/buttonText"}), 0.1},
    {LevelType::LevelBlewBalloon, at({"LevelBlewBalloon/balloonImage", "LevelBlewBalloon/buttonImage"})},
    {LevelType::LevelEggs, at({"LevelEggs/item1", "LevelEggs/item5", "LevelEggs/item9"})},
    {LevelType::Level4Boxs, shownBoxes},
    {LevelType::LevelNumber, at({"LevelNumber/tbList/0", "LevelNumber/tbList/12", "LevelNumber/tbList/24"})},
    {LevelType::LevelClock, at({"LevelClock/rotateObject", "LevelClock/hourImage", "LevelClock/minImage"}),
     0.05},
    {LevelType::LevelFastNumber,
     at({"LevelFastNumber/numberTextList", "LevelFastNumber/tbList/0", "LevelFastNumber/tbList/9"})},
    {LevelType::LevelSameColor,
     at({"LevelSameColor/tbList/0", "LevelSameColor/tbList/4", "LevelSameColor/tbList/8"})},
    {LevelType::LevelSmall2Big, at({"LevelSmall2Big/smallObject"})},
    {LevelType::LevelGun, at({"LevelGun/gunImage", "LevelGun/target", "LevelGun/gunBtn"})},
    {LevelType::LevelBig2Small, at({"LevelBig2Small/bigObject"})},
};

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelDrawWindow, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelPieces>& level) {
                             return game::core::enumName(level.param.level);
                         });

}  // namespace
