/*
 * Checks a cell that advertises another title: what it shows for a catalogue row and which page a
 * tap on it opens. cellFor builds the catalogue for a channel, takes a cell from the registry,
 * starts it and hands it the row. The tests then read the cell's fields or the lists of opened
 * pages. The device language is set before that, because the cell's texts follow it.
 */
#include "src/ui/ravo_game_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "src/core/enum_name.h"
#include "unit/game/support/dialogs_test_support.h"

using game::core::EChannelType;
using game::core::EGameType;
using game::ui::RavoGameItem;

namespace {

// A title cell from the project's template, started, showing another title of the catalogue.
class RavoGameItemTest : public dialogs_test::DialogsFixture {
protected:
    // The row is dereferenced unchecked, so the title must be in the catalogue. The isKb mark is
    // set before the cell starts and is filled.
    RavoGameItem* cellFor(EGameType title, EChannelType channel, bool isKb) {
        buildTable(EGameType::QuickFingers, channel);
        auto* cell = panels->GetGameItem(canvasObject);
        cell->isKb = isKb;
        engine.step();
        cell->Init(*table().GetRavoGameData(title));
        return cell;
    }
};

TEST_F(RavoGameItemTest, ShowsTheTitleWithItsIconAndTheChineseAdMark) {
    // A device set to traditional Chinese still gets the row's Chinese texts, which are in
    // simplified characters.
    game.device().setLanguageOverride("zh_TW");
    RavoGameItem* cell = cellFor(EGameType::PixelFarm, EChannelType::TapTap, false);
    EXPECT_EQ(cell->name->text(), "像素农场");
    EXPECT_EQ(cell->introduce->text(), "种菜养鸡，经营你的小农场");
    EXPECT_EQ(cell->icon->sprite(), "UI/Art/ICON/PixelFarm");
    EXPECT_EQ(cell->adText->text(), "广告");
}

TEST_F(RavoGameItemTest, OnAnEnglishDeviceTheAdMarkReadsAD) {
    game.device().setLanguageOverride("en_US");
    RavoGameItem* cell = cellFor(EGameType::PixelFarm, EChannelType::TapTap, false);
    EXPECT_EQ(cell->name->text(), "Pixel Farm");
    EXPECT_EQ(cell->adText->text(), "AD");
}

TEST_F(RavoGameItemTest, AMissingIconLeavesTheImageWithoutAPictureAndSaysSo) {
    RavoGameItem* cell = cellFor(EGameType::PixelFarm, EChannelType::TapTap, false);
    // A copy, so the catalogue's row keeps its real icon name.
    game::core::RavoGameData row = cell->Data();
    row.iconName = "NoSuchIcon";
    // Starts after the first Init, so the one error expected below can come from the second fill
    // alone.
    engine::log::Capture log;
    cell->Init(row);
    // The first Init had set a picture, and a failed lookup must clear it rather than leave the
    // old icon beside the new row.
    EXPECT_EQ(cell->icon->sprite(), "");
    EXPECT_EQ(log.errors(), std::vector<std::string>{"获取ICON 失败，icon名字 ： NoSuchIcon"});
}

// What a tap opens: the store app for a cell marked for it, except on AppleStore and GooglePlay,
// else the channel's link.
struct TapCase {
    EChannelType channel;
    bool isKb;
    std::string game::core::RavoGameData::*link;  // null: the store app
};

// Takes cellFor from the cell fixture and adds the parameter that TEST_P needs.
class RavoGameItemTapTest : public RavoGameItemTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(RavoGameItemTapTest, ATapOpensTheTitlesPage) {
    const TapCase c = GetParam();
    RavoGameItem* cell = cellFor(EGameType::MoonHopper, c.channel, c.isKb);
    tap(*cell->btn);
    if (c.link) {
        // The link is read from the row the cell holds, so this also shows that Init kept the row
        // it was given.
        EXPECT_EQ(opened(), std::vector<std::string>{cell->Data().*c.link});
        EXPECT_TRUE(store->opened.empty());
    } else {
        EXPECT_TRUE(opened().empty());
        EXPECT_EQ(store->opened, std::vector<std::string>{"100005"}) << "MoonHopper is title 5";
    }
}

// A true isKb is overruled on GooglePlay and AppleStore, which keep their links. AppleStore reads
// the same column as an unmarked TapTap cell.
INSTANTIATE_TEST_SUITE_P(
    Channels, RavoGameItemTapTest,
    ::testing::Values(TapCase{EChannelType::TapTap, true, nullptr},
                      TapCase{EChannelType::HYKB, true, nullptr},
                      TapCase{EChannelType::GooglePlay, true, &game::core::RavoGameData::androidUrl},
                      TapCase{EChannelType::AppleStore, true, &game::core::RavoGameData::android_TAP_URL},
                      TapCase{EChannelType::TapTap, false, &game::core::RavoGameData::android_TAP_URL},
                      TapCase{EChannelType::CoolApk, false, &game::core::RavoGameData::android_COOL_URL},
                      TapCase{EChannelType::HYKB, false, &game::core::RavoGameData::android_HYKB_URL}),
    [](const auto& testCase) {
        // TapTap and HYKB appear twice, and GoogleTest refuses duplicate names, so the mark is
        // added to the channel: TapTapStoreApp and TapTapLink.
        return game::core::enumName(testCase.param.channel) + (testCase.param.isKb ? "StoreApp" : "Link");
    });

}  // namespace
