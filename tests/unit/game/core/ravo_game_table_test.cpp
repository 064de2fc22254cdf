/*
 * Checks a table of game titles, from the rows it builds for a channel through to the store link
 * it opens. The tests share one fixture, whose helpers build the table for a given title and
 * channel or for the shipped title, and whose list of opened links shows what a call did. The
 * build comes first in most tests, since lookup, random choice and opening all work on the built
 * rows and the game's own type. Parameterized suites repeat the language, random choice and link
 * rules over several values, and the last test feeds the table bad rows from a folder of its own.
 */
#include "src/core/ravo_game_table.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/log/log.h"
#include "src/core/enum_name.h"
#include "unit/game/support/dialogs_test_support.h"

using game::core::EChannelType;
using game::core::EGameType;
using game::core::RavoGameData;
using game::core::RavoGameTable;

namespace {

class RavoGameTableTest : public dialogs_test::DialogsFixture {};

TEST_F(RavoGameTableTest, HoldsNineRowsOnEveryChannelAndTwelveOnAppleStore) {
    // The bound is inclusive so that None is built too; a channel placed after None in the
    // enumeration would be missed here.
    for (int c = 0; c <= static_cast<int>(EChannelType::None); ++c) {
        const auto channel = static_cast<EChannelType>(c);
        const size_t expected = channel == EChannelType::AppleStore ? 12 : 9;
        EXPECT_EQ(buildTable(EGameType::QuickFingers, channel).ravoGameDataList.size(), expected)
            << game::core::enumName(channel);
    }
    // Built again, the table starts over rather than growing.
    EXPECT_EQ(buildTable(EGameType::QuickFingers, EChannelType::TapTap).ravoGameDataList.size(), 9u);
}

TEST_F(RavoGameTableTest, TheCatalogueHoldsTheShippedGameAndEveryRowIsComplete) {
    // AppleStore has the longest list, twelve rows against nine, so the row checks reach the most
    // entries.
    const RavoGameTable& built = buildShippedTable(EChannelType::AppleStore);
    EXPECT_NE(shippedGame(), EGameType::None) << "the game ships knowing which title it is";
    ASSERT_TRUE(built.GetRavoGameData(shippedGame()).has_value());
    std::set<EGameType> titles;
    for (const RavoGameData& row : built.ravoGameDataList) {
        titles.insert(row.gameType);
        EXPECT_NE(row.gameType, EGameType::None);
        for (const std::string* text :
             {&row.name, &row.introduce, &row.appleId, &row.androidUrl, &row.android_TAP_URL,
              &row.android_HYKB_URL, &row.android_COOL_URL, &row.iconName})
            EXPECT_FALSE(text->empty()) << game::core::enumName(row.gameType);
        // Unlike the eight texts above, imagePath stays empty after a build; the picture is found
        // through iconName instead.
        EXPECT_TRUE(row.imagePath.empty());
        EXPECT_TRUE(engine.service<engine::resources::ResourceService>().store().locate(
            "UI/Art/ICON/" + row.iconName, {".png"}))
            << row.iconName;
    }
    // The set drops duplicates, so the sizes agree only if no title repeats: twelve rows with one
    // title used twice would leave eleven.
    EXPECT_EQ(titles.size(), built.ravoGameDataList.size()) << "one row per title";
}

// The device language picks the texts: any of the three Chinese languages the Chinese pair.
class RavoGameTableLanguageTest : public RavoGameTableTest,
                                  public ::testing::WithParamInterface<std::tuple<const char*, const char*>> {
};

TEST_P(RavoGameTableLanguageTest, RowsTakeTheTextsOfTheDeviceLanguage) {
    const auto [locale, expectedName] = GetParam();
    // The language is set before the build because a row keeps a single name and introduction,
    // chosen while it is made.
    game.device().setLanguageOverride(std::string(locale));
    const RavoGameTable& built = buildShippedTable(EChannelType::TapTap);
    const std::optional<RavoGameData> own = built.GetRavoGameData(shippedGame());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->name, expectedName);
    // Both texts must come from the same pair, so a row mixing a Chinese name with an English
    // introduction fails.
    const bool chinese = std::string(expectedName) == "手速大挑战";
    EXPECT_EQ(own->introduce,
              chinese ? "十个小游戏，比比谁的手指最快" : "Ten tiny games to test how fast your fingers are");
}

// French has no texts of its own and gets the English pair, and a bare "zh" without a region must
// count as Chinese.
INSTANTIATE_TEST_SUITE_P(Languages, RavoGameTableLanguageTest,
                         ::testing::Values(std::make_tuple("en_GB.UTF-8", "Quick Fingers"),
                                           std::make_tuple("fr_FR.UTF-8", "Quick Fingers"),
                                           std::make_tuple("zh_CN.UTF-8", "手速大挑战"),
                                           std::make_tuple("zh_TW.UTF-8", "手速大挑战"),
                                           std::make_tuple("zh", "手速大挑战")));

TEST_F(RavoGameTableTest, CreateRavoGameDataPutsEachLinkInItsField) {
    game.device().setLanguageOverride("en_US");
    // The call passes cool before kb while the expected row lists kb before cool, so a different
    // string for each link exposes a swap. The en_US override makes the third and fourth arguments
    // the chosen texts.
    const RavoGameData row = table().CreateRavoGameData("名", "介绍", "Name", "Intro", "apple", "google",
                                                        "tap", "cool", "kb", "Icon", EGameType::MazeMouse);
    EXPECT_EQ(row, (RavoGameData{EGameType::MazeMouse, "Name", "Intro", "apple", "google", "tap", "kb",
                                 "cool", "Icon", ""}));
}

// The rule for a chosen game of the catalogue, and for the game as shipped (none chosen).
class RavoGameTableRandomTest : public RavoGameTableTest,
                                public ::testing::WithParamInterface<std::optional<EGameType>> {};

TEST_P(RavoGameTableRandomTest, GetRandomRavoGameDataNeverAnswersTheGamesOwnRowAndReachesEveryOther) {
    // An empty parameter stands for the shipped title. Both branches build for HYKB, whose nine
    // rows leave eight once the game's own is excluded.
    const RavoGameTable& built =
        GetParam() ? buildTable(*GetParam(), EChannelType::HYKB) : buildShippedTable(EChannelType::HYKB);
    const EGameType own = built.ownGameType;
    // Without a row of its own in the list, never drawing that title would prove nothing.
    ASSERT_TRUE(built.GetRavoGameData(own)) << game::core::enumName(own) << " has a row of its own";
    std::map<EGameType, int> drawn;
    for (int i = 0; i < 2000; ++i) {
        const std::optional<RavoGameData> row = built.GetRandomRavoGameData();
        ASSERT_TRUE(row);
        ++drawn[row->gameType];
    }
    EXPECT_FALSE(drawn.contains(own));
    EXPECT_EQ(drawn.size(), 8u);
    // An even choice gives each title about 2000 / 8 = 250 draws, so the bound of 150 leaves wide
    // room for chance and still catches a title that is rarely picked.
    for (const auto& [title, count] : drawn) EXPECT_GT(count, 150) << game::core::enumName(title);
}

INSTANTIATE_TEST_SUITE_P(Games, RavoGameTableRandomTest,
                         ::testing::Values(std::optional<EGameType>(EGameType::CandyTower), std::nullopt),
                         [](const auto& row) {
                             // The empty parameter has no enum name to print, and test names must
                             // be unique within the suite.
                             return row.param ? game::core::enumName(*row.param) : std::string("Shipped");
                         });

TEST_F(RavoGameTableTest, GetRandomRavoGameDataAnswersNoneWhenNoOtherTitleHasARow) {
    RavoGameTable& built = table();
    // The own title is set by hand because this test starts from a table that has not been built,
    // which also gives it the empty list.
    built.ownGameType = EGameType::QuickFingers;
    engine::log::Capture log;
    EXPECT_FALSE(built.GetRandomRavoGameData()) << "an empty table";
    // Two rows show that exclusion goes by title and not by position, and that the draw gives up
    // when no candidate is left.
    built.ravoGameDataList = {RavoGameData{EGameType::QuickFingers}, RavoGameData{EGameType::QuickFingers}};
    EXPECT_FALSE(built.GetRandomRavoGameData()) << "only the game's own rows";
    // Two failed draws, two error lines in all.
    EXPECT_EQ(log.errors().size(), 2u);
}

// The link each channel opens, with and without the HYKB flag.
struct MarketCase {
    // In the cases below this flag turns every channel except GooglePlay to the HYKB link.
    bool isKB;
    EChannelType channel;
    // A pointer to a member, so a case names the field and the test reads its value from the row
    // it has looked up.
    std::string RavoGameData::*link;
};

class OpenGameOnMarketTest : public RavoGameTableTest, public ::testing::WithParamInterface<MarketCase> {};

TEST_P(OpenGameOnMarketTest, OpensTheChannelsLink) {
    const MarketCase c = GetParam();
    RavoGameTable& built = buildTable(EGameType::QuickFingers, c.channel);
    // A title other than the game's own, since the link has to come from the row passed in.
    const std::optional<RavoGameData> other = built.GetRavoGameData(EGameType::PixelFarm);
    ASSERT_TRUE(other);
    built.OpenGameOnMarket(other, c.isKB);
    // Stops the test before the first link is read from a list that may be empty.
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], (*other).*c.link);
}

// Without the flag GooglePlay, HYKB and CoolApk open their own link and the other channels listed
// fall back to the TAP link. AppleStore follows the same fallback and does not use appleId.
INSTANTIATE_TEST_SUITE_P(
    Channels, OpenGameOnMarketTest,
    ::testing::Values(MarketCase{true, EChannelType::GooglePlay, &RavoGameData::androidUrl},
                      MarketCase{true, EChannelType::AppleStore, &RavoGameData::android_HYKB_URL},
                      MarketCase{true, EChannelType::HYKB, &RavoGameData::android_HYKB_URL},
                      MarketCase{true, EChannelType::CoolApk, &RavoGameData::android_HYKB_URL},
                      MarketCase{true, EChannelType::TapTap, &RavoGameData::android_HYKB_URL},
                      MarketCase{true, EChannelType::None, &RavoGameData::android_HYKB_URL},
                      MarketCase{false, EChannelType::GooglePlay, &RavoGameData::androidUrl},
                      MarketCase{false, EChannelType::HYKB, &RavoGameData::android_HYKB_URL},
                      MarketCase{false, EChannelType::CoolApk, &RavoGameData::android_COOL_URL},
                      MarketCase{false, EChannelType::AppleStore, &RavoGameData::android_TAP_URL},
                      MarketCase{false, EChannelType::Game4399, &RavoGameData::android_TAP_URL},
                      MarketCase{false, EChannelType::WDJ, &RavoGameData::android_TAP_URL},
                      MarketCase{false, EChannelType::TapTap, &RavoGameData::android_TAP_URL},
                      MarketCase{false, EChannelType::None, &RavoGameData::android_TAP_URL}));

TEST_F(RavoGameTableTest, OpenCurGameOnMarketOpensTheGamesOwnRowAndKeepsIt) {
    RavoGameTable& built = buildTable(EGameType::WordGarden, EChannelType::CoolApk);
    built.OpenCurGameOnMarket(false);
    ASSERT_TRUE(built.curGameData);
    EXPECT_EQ(built.curGameData->gameType, EGameType::WordGarden);
    // CoolApk without the flag selects the COOL link, and comparing the whole list also rules out
    // a second opening.
    EXPECT_EQ(opened(), std::vector<std::string>{built.curGameData->android_COOL_URL});
}

TEST_F(RavoGameTableTest, AGameWithoutARowOpensNothingAndSaysDataIsNull) {
    RavoGameTable& built = buildTable(EGameType::ShellSorter, EChannelType::TapTap);
    // The capture starts after the build, so only lines written by the open call are compared.
    engine::log::Capture log;
    built.OpenCurGameOnMarket(true);
    EXPECT_FALSE(built.curGameData);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(log.errors(), std::vector<std::string>{"data is null"});
}

TEST_F(RavoGameTableTest, ARowThatCannotBeReadIsLeftOutWithOneErrorLine) {
    game_test::TempFolder resources;
    // Only the first of the four rows survives: the second names an unknown title, the third has
    // no gameType and the fourth has a number where a text belongs. The first leaves out most
    // texts and is still kept, so a missing text is no error.
    resources.write("Config/RavoGameData.json", R"({"rows": [
        {"gameType": "PixelFarm", "nameEN": "Pixel Farm", "tapUrl": "https://tap/pixel"},
        {"gameType": "NoSuchGame", "nameEN": "Lost"},
        {"nameEN": "No title"},
        {"gameType": "StarSailor", "nameEN": "Star Sailor", "tapUrl": -1}]})");
    // The service must point at the temporary folder before the build reads the configuration from
    // it.
    engine.service<engine::resources::ResourceService>().open(resources.path());
    // Here the capture starts before the build, because reading the rows is what writes the
    // errors.
    engine::log::Capture log;
    const RavoGameTable& built = buildTable(EGameType::QuickFingers, EChannelType::AppleStore);
    ASSERT_EQ(built.ravoGameDataList.size(), 1u);
    EXPECT_EQ(built.ravoGameDataList[0].android_TAP_URL, "https://tap/pixel");
    // Three bad rows, and the AppleStore list the record lacks.
    EXPECT_EQ(log.errors().size(), 4u);
}

}  // namespace
