/*
 * Checks the ads panel from its entry data to the link it opens. Most tests request the panel from
 * the panel manager, run a frame, then page through entries by tapping or by calling
 * UpdateBackground, and read back the index, button label and background picture. The panel works
 * on its own data list, so some tests alter the manager's list before the request and others alter
 * the panel's list afterwards. Loading of the entries from JSON is tested without a panel, and a
 * parameterised test covers free play for three entry kinds.
 */
#include "src/ui/ads_panel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "src/core/e_game_type.h"
#include "src/foundation/background_fitter.h"
#include "unit/game/support/dialogs_test_support.h"

using game::core::EGameType;
using game::ui::AdsPanel;
using game::ui::AdsPanelData;
using game::ui::ETipType;

namespace {

// The cross-promotion panel from the project's template with the project's two entries.
class AdsPanelTest : public dialogs_test::DialogsFixture {
protected:
    AdsPanel* startPanel() {
        auto* panel = panels->GetPanel<AdsPanel>("AdsPanel");
        engine.step();
        return panel;
    }
    // A sprite is identified here by its resource path, so the result compares directly with an
    // entry's imagePath.
    std::string backgroundPicture(AdsPanel& panel) const {
        return panel.background->sceneObject().getComponent<engine::ui::Image>()->sprite();
    }
};

TEST_F(AdsPanelTest, TheProjectsEntriesAreAProductLinkAndTheGroup) {
    const std::vector<AdsPanelData>& entries = panels->adsDataArray;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].tipType, ETipType::OPEN_URL);
    EXPECT_NE(entries[0].gameType, EGameType::None);
    EXPECT_EQ(entries[1].tipType, ETipType::QUN);
    EXPECT_EQ(entries[1].gameType, EGameType::None);
    for (const AdsPanelData& entry : entries) {
        EXPECT_EQ(entry.imagePath.rfind("UI/Art/AdsImage/", 0), 0u) << entry.imagePath;
        // The image path carries no extension; the lookup supplies .png.
        EXPECT_TRUE(
            engine.service<engine::resources::ResourceService>().store().locate(entry.imagePath, {".png"}))
            << entry.imagePath;
        EXPECT_EQ(entry.url.rfind("https://", 0), 0u);
    }
}

TEST_F(AdsPanelTest, PagesWrapAroundAndLabelTheButtonByEntry) {
    AdsPanel* panel = startPanel();
    ASSERT_EQ(panel->data.size(), 2u);
    panel->Show();
    // Starting on the last entry makes the first tap to the right wrap: 1 to 0, then left 0 to 1,
    // and left again 1 to 0.
    panel->UpdateBackground(1);
    EXPECT_EQ(panel->freeButtonText->text(), "加群");
    EXPECT_EQ(backgroundPicture(*panel), panel->data[1].imagePath);

    tap(*panel->rightButton);
    EXPECT_EQ(panel->CurIndex(), 0) << "next after the last is the first";
    EXPECT_EQ(panel->freeButtonText->text(), "免费玩");
    EXPECT_EQ(backgroundPicture(*panel), panel->data[0].imagePath);

    tap(*panel->leftButton);
    EXPECT_EQ(panel->CurIndex(), 1) << "previous before the first is the last";
    tap(*panel->leftButton);
    EXPECT_EQ(panel->CurIndex(), 0);
}

TEST_F(AdsPanelTest, AnIndexWithoutAnEntryChangesNothing) {
    AdsPanel* panel = startPanel();
    panel->UpdateBackground(1);
    const std::string label = panel->freeButtonText->text();
    // With two entries, 2 is just past the end and -1 just before the start. Being on entry 1
    // beforehand tells a refused call from one that falls back to 0.
    panel->UpdateBackground(2);
    panel->UpdateBackground(-1);
    EXPECT_EQ(panel->CurIndex(), 1);
    EXPECT_EQ(panel->freeButtonText->text(), label);
}

TEST_F(AdsPanelTest, AMissingPictureKeepsTheBackgroundsPicture) {
    AdsPanel* panel = startPanel();
    panel->UpdateBackground(0);
    // The added entry lands at index 2, behind the project's two. The index still moves to it
    // while the picture of entry 0 stays.
    panel->data.emplace_back(ETipType::OPEN_URL, EGameType::CandyTower, "", "https://example.org/candy",
                             "NoSuchPicture");
    engine::log::Capture log;
    panel->UpdateBackground(2);
    EXPECT_EQ(panel->CurIndex(), 2);
    EXPECT_EQ(backgroundPicture(*panel), panel->data[0].imagePath);
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(AdsPanelTest, ShowAdsShowsARandomEntryEvenInTheFrameThePanelWasRequested) {
    std::set<int> shown;
    // Twenty rounds make a missed entry very unlikely: if both are equally likely, the chance is 2
    // × 0.5^20, about one in 524,000.
    for (int i = 0; i < 20; ++i) {
        auto* panel = panels->GetPanel<AdsPanel>("AdsPanel");
        panel->ShowAds();
        EXPECT_TRUE(panel->IsShow());
        EXPECT_EQ(backgroundPicture(*panel), panel->data[static_cast<size_t>(panel->CurIndex())].imagePath);
        shown.insert(panel->CurIndex());
        panel->OnClose();
        engine.step();
    }
    EXPECT_EQ(shown, (std::set<int>{0, 1}));
}

TEST_F(AdsPanelTest, ThePanelTakesTheManagersEntries) {
    // The entry must go before the panel is requested, since the check is on what the panel took
    // over.
    panels->adsDataArray.pop_back();
    EXPECT_EQ(startPanel()->data.size(), 1u);
}

TEST_F(AdsPanelTest, ShowAdsWithoutEntriesShowsNothing) {
    AdsPanel* panel = startPanel();
    panel->data.clear();
    panel->ShowAds();
    EXPECT_FALSE(panel->IsShow());
}

TEST(AdsPanelDataTest, AnEntryThatCannotBeReadIsLeftOutWithOneErrorLine) {
    game_test::TempFolder resources;
    // Only the first entry is well formed, and it loads without an appID. The others have an
    // unknown tip name, a number as appID, an array as url, and a string in place of an object,
    // hence four error lines.
    resources.write("Config/AdsPanelData.json", R"({"entries": [
        {"tipType": "QUN", "gameType": "None", "url": "https://qm.qq.com/q/a", "imageName": "AdsJoinGroup"},
        {"tipType": "NoSuchTip", "gameType": "None", "url": "https://qm.qq.com/q/b"},
        {"tipType": "QUN", "gameType": "None", "appID": -1, "url": "https://qm.qq.com/q/c"},
        {"tipType": "OPEN_URL", "gameType": "StarSailor", "url": ["https://example.org"]},
        "not an entry"]})");
    engine::log::Capture log;
    const std::vector<AdsPanelData> entries =
        AdsPanelData::Load(engine::resources::ResourceStore(resources.path()));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].url, "https://qm.qq.com/q/a");
    EXPECT_EQ(entries[0].imagePath, "UI/Art/AdsImage/AdsJoinGroup");
    EXPECT_EQ(log.errors().size(), 4u);
}

// What free play opens for each kind of entry; the panel then closes.
struct FreePlayCase {
    ETipType tipType;
    std::string expectedLink;
};

class AdsPanelFreePlayTest : public AdsPanelTest, public ::testing::WithParamInterface<FreePlayCase> {};

TEST_P(AdsPanelFreePlayTest, OpensTheEntrysLinkAndClosesThePanel) {
    // A Ref can be asked after the tap whether the panel still exists; a raw pointer would be left
    // dangling.
    engine::core::Ref<AdsPanel> panel(startPanel());
    // All cases share one url, so the store case shows that its link is built from the app id
    // instead.
    panel->data = {AdsPanelData(GetParam().tipType, EGameType::StarSailor, "com.ravogame.starsailor",
                                "https://example.org/entry", "AdsJoinGroup")};
    panel->Show();
    panel->UpdateBackground(0);
    tap(*panel->freePlayButton);
    // Comparing the whole list also proves that exactly one link was opened.
    EXPECT_EQ(opened(), std::vector<std::string>{GetParam().expectedLink});
    EXPECT_FALSE(panel) << "closing releases the panel";
    EXPECT_NE(panels->GetPanel<AdsPanel>("AdsPanel"), nullptr) << "the next request makes a fresh one";
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AdsPanelFreePlayTest,
    ::testing::Values(FreePlayCase{ETipType::OPEN_URL, "https://example.org/entry"},
                      FreePlayCase{ETipType::QUN, "https://example.org/entry"},
                      FreePlayCase{ETipType::APP_STORE,
                                   "https://play.google.com/store/apps/details?id=com.ravogame.starsailor"}),
    [](const auto& testCase) {
        // The enum value indexes the name table, so the values must count from 0 in table order.
        // Test names need to be unique and made of letters, digits or underscores.
        return std::string(
            engine::core::EnumNames<ETipType>::names()[static_cast<int>(testCase.param.tipType)]);
    });

}  // namespace
