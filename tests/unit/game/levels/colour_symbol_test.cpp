/*
 * Checks the picture that marks each level colour for colour-blind players, first as a plain
 * lookup and then on a real cell. The cell tests set the face colour or the player's switch, let a
 * frame pass, and look at whether the symbol is shown and with which sprite. The face colour is
 * the input and the symbol only follows it, while the switch is shared through a single instance
 * and kept in the settings.
 */
#include "src/levels/colour_symbol.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/resources/resource_service.h"
#include "src/foundation/colour_blind_aid.h"
#include "src/levels/level_colours.h"
#include "src/levels/text_button.h"
#include "unit/game/support/grid_level_fixture.h"

namespace {

namespace colours = game::levels::level_colours;
using game::foundation::ColourBlindAid;
using game::levels::ColourSymbol;

TEST(ColourSymbolTable, EveryColourOfTheColourLevelsHasASymbolOfItsOwn) {
    std::set<std::string> seen;
    for (const auto colour :
         {colours::red, colours::yellow, colours::green, colours::cyan, colours::blue, colours::magenta}) {
        const std::string picture(ColourSymbol::SymbolFor(colour));
        EXPECT_FALSE(picture.empty());
        // insert() answers false in second for a picture already in the set, which catches two
        // colours sharing one symbol.
        EXPECT_TRUE(seen.insert(picture).second) << picture << " serves two colours";
    }
    EXPECT_TRUE(ColourSymbol::SymbolFor({1, 1, 1, 1}).empty()) << "a white face is no colour of the levels";
    EXPECT_TRUE(ColourSymbol::SymbolFor({1, 0, 0, 0.5f}).empty())
        << "compared exactly, as the levels compare";
}

// One colour cell from its template, on the pointer fixture's canvas.
class ColourSymbolCell : public level_test::PointerFixture {
protected:
    static void SetUpTestSuite() { level_test::registerGridLevelTypes(); }

    // A failed ASSERT here leaves SetUp at once and gtest then skips the test body, so the tests
    // can use the three pointers unchecked.
    void SetUp() override {
        cell = engine().service<engine::resources::ResourceService>().instantiate("UI/Item/ColourCell",
                                                                                  canvasObject);
        ASSERT_NE(cell, nullptr);
        symbol = cell->getComponent<ColourSymbol>();
        ASSERT_NE(symbol, nullptr);
        face = cell->getComponent<game::levels::TextButton>()->image.get();
        ASSERT_NE(face, nullptr);
    }

    bool symbolShown() const { return symbol->symbol->sceneObject().activeSelf(); }

    engine::core::SceneObject* cell = nullptr;
    ColourSymbol* symbol = nullptr;
    engine::ui::Image* face = nullptr;
};

TEST_F(ColourSymbolCell, OffByDefaultAndStoredUnderItsOwnKeyWhenSwitched) {
    EXPECT_FALSE(ColourBlindAid::Instance()->On());
    face->setColour(colours::red);
    steps(1);
    EXPECT_FALSE(symbolShown());
    EXPECT_EQ(game.settings().getInt("ColourBlindAid", 0), 0) << "nothing stored until the player switches";

    ColourBlindAid::Instance()->SetOn(true);
    EXPECT_EQ(game.settings().getInt("ColourBlindAid", 0), 1);
    ColourBlindAid::Instance()->SetOn(false);
    // Off is stored as 2, not 0, so a player's choice to switch it off stays distinct from the 0
    // that the read falls back to.
    EXPECT_EQ(game.settings().getInt("ColourBlindAid", 0), 2);
}

TEST_F(ColourSymbolCell, FollowsTheFaceColourWhileOnAndNeverTouchesIt) {
    ColourBlindAid::Instance()->SetOn(true);
    face->setColour(colours::red);
    steps(1);
    ASSERT_TRUE(symbolShown());
    EXPECT_EQ(symbol->symbol->sprite(), ColourSymbol::SymbolFor(colours::red));

    face->setColour(colours::blue);
    steps(1);
    EXPECT_EQ(symbol->symbol->sprite(), ColourSymbol::SymbolFor(colours::blue));
    EXPECT_EQ(face->colour(), colours::blue);

    face->setColour({1, 1, 1, 1});
    steps(1);
    EXPECT_FALSE(symbolShown()) << "no symbol for a colour the levels do not deal";

    face->setColour(colours::green);
    steps(1);
    EXPECT_TRUE(symbolShown());
    // The face stays green, so the switch alone has to hide a symbol that is already showing.
    ColourBlindAid::Instance()->SetOn(false);
    steps(1);
    EXPECT_FALSE(symbolShown());
}

}  // namespace
