/*
 * Checks the rating panel, which opens the game's page as soon as it starts, through a store link
 * or the store app depending on the channel. The parameterised test builds the catalogue for one
 * channel, starts the panel and compares the two lists of opened pages. The catalogue has to be
 * built first, because the page is chosen at the start and not at a tap.
 */
#include "src/ui/rate_us_panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/core/enum_name.h"
#include "unit/game/support/dialogs_test_support.h"

using game::core::EChannelType;
using game::core::EGameType;
using game::ui::RateUsPanel;

namespace {

// Where the rating sends the player on a channel: a store link of the game's own row, or its page in
// the HYKB store app.
struct RateCase {
    EChannelType channel;
    // A pointer to a member names the column of the catalogue to read, so the table needs no
    // addresses of its own.
    std::string game::core::RavoGameData::*link;  // null: the store app
};

class RateUsPanelTest : public dialogs_test::DialogsFixture, public ::testing::WithParamInterface<RateCase> {
protected:
    RateUsPanel* startPanel() {
        auto* panel = panels->GetPanel<RateUsPanel>("RateUsPanel");
        engine.step();
        return panel;
    }
};

TEST_P(RateUsPanelTest, OpensTheGamesPageForItsChannelOnceWhenFirstStarted) {
    const RateCase c = GetParam();
    buildShippedTable(c.channel);
    const std::optional<game::core::RavoGameData> own = table().GetRavoGameData(shippedGame());
    ASSERT_TRUE(own) << "the catalogue has the shipped game's row";
    RateUsPanel* panel = startPanel();
    ASSERT_NE(panel, nullptr);
    if (c.link) {
        // The row is dereferenced first and the column picked from it after that, as unary * binds
        // tighter than .* does.
        EXPECT_EQ(opened(), std::vector<std::string>{*own.*c.link});
        EXPECT_TRUE(store->opened.empty());
        ASSERT_TRUE(table().curGameData);
        EXPECT_EQ(table().curGameData->gameType, shippedGame());
    } else {
        EXPECT_TRUE(opened().empty());
        // The store app's id is 100000 plus the title's number, so title 5 would be 100005.
        EXPECT_EQ(store->opened,
                  std::vector<std::string>{std::to_string(100000 + static_cast<int>(shippedGame()))});
    }
    panel->Show();
    tap(*panel->rateButton);
    engine.step();
    // The sum covers both routes and still counts the one page from the start, so neither Show nor
    // the tap opened another.
    EXPECT_EQ(opened().size() + store->opened.size(), 1u) << "the rate button has no handler";
}

// AppleStore takes its link from the android_TAP_URL column. The channels with a null link, None
// among them, go to the store app. The channel's name becomes the test's suffix, so a channel can
// be listed once.
INSTANTIATE_TEST_SUITE_P(
    Channels, RateUsPanelTest,
    ::testing::Values(RateCase{EChannelType::GooglePlay, &game::core::RavoGameData::androidUrl},
                      RateCase{EChannelType::AppleStore, &game::core::RavoGameData::android_TAP_URL},
                      RateCase{EChannelType::TapTap, nullptr}, RateCase{EChannelType::HYKB, nullptr},
                      RateCase{EChannelType::CoolApk, nullptr}, RateCase{EChannelType::None, nullptr}),
    [](const auto& testCase) { return game::core::enumName(testCase.param.channel); });

class RateUsPanelShowTest : public dialogs_test::DialogsFixture {};

TEST_F(RateUsPanelShowTest, ShowAsksForFeedback) {
    auto* panel = panels->GetPanel<RateUsPanel>("RateUsPanel");
    engine.step();
    EXPECT_FALSE(panel->IsShow());
    panel->Show();
    EXPECT_TRUE(panel->IsShow());
    EXPECT_EQ(panel->contentText->text(), "留下你的宝贵意见");
    tap(*panel->closeBtn);
    EXPECT_FALSE(panel->IsShow());
}

}  // namespace
