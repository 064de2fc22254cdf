/*
 * Tests the bar chart built from the project's template: its opening sample, its redraw through
 * UpdateItems and its redraw on a key press. Bar i shows valueList[i] as a height of value times
 * the chart's scale, with the number i + 1 as its label. The bars are made once, during the engine
 * step in the fixture, and later updates reuse them. An update therefore has to bring as many
 * values as there are bars.
 */
#include "src/ui/curue_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_state.h"
#include "src/ui/curue_item.h"
#include "unit/game/support/dialogs_test_support.h"

using game::ui::CurueItem;
using game::ui::CuruePanel;

namespace {

// The project's chart template, started: it has made its 100 sample bars.
class CuruePanelTest : public dialogs_test::DialogsFixture {
protected:
    CuruePanelTest() {
        chart = instantiate("UI/Item/CuruePanel", canvasObject)->getComponent<CuruePanel>();
        engine.step();
    }

    float heightOf(size_t i) const { return chart->Items()[i]->barImage->rectTransform().size().y; }
    // Takes a snapshot of the bar heights by value, so it can be compared with the chart after an
    // update.
    std::vector<float> heights() const {
        std::vector<float> out;
        for (size_t i = 0; i < chart->Items().size(); ++i) out.push_back(heightOf(i));
        return out;
    }

    CuruePanel* chart = nullptr;
};

TEST_F(CuruePanelTest, StartsWithOneNumberedBarPerSampleValueInTheBarColour) {
    ASSERT_EQ(chart->valueList.size(), 100u);
    ASSERT_EQ(chart->Items().size(), 100u);
    EXPECT_FALSE(chart->itemObj->activeSelf());
    for (size_t i = 0; i < 100; ++i) {
        const float value = chart->valueList[i];
        // The sample climbs with the index inside a band eight wide: bar 0 lies between 1 and 9,
        // bar 99 between 100 and 108.
        EXPECT_GE(value, static_cast<float>(i + 1));
        EXPECT_LE(value, static_cast<float>(i + 9));
        const CurueItem& bar = *chart->Items()[i];
        EXPECT_EQ(bar.sceneObject().parent(), &chart->grid->sceneObject());
        EXPECT_EQ(bar.indexText->text(), std::to_string(i + 1));
        EXPECT_FLOAT_EQ(heightOf(i), value * chart->times);
        EXPECT_EQ(bar.barImage->colour(), chart->barColor);
    }
}

TEST_F(CuruePanelTest, UpdateItemsWithAnotherLengthKeepsTheListButChangesNoBar) {
    const std::vector<float> before = heights();
    // One value fewer than the 100 bars. The list is stored all the same, but no bar is redrawn,
    // so the list and the bars disagree afterwards.
    const std::vector<float> shorter(99, 50.0f);
    chart->UpdateItems(shorter);
    EXPECT_EQ(chart->valueList, shorter);
    EXPECT_EQ(heights(), before);
    EXPECT_EQ(chart->Items()[0]->indexText->text(), "1");
}

TEST_F(CuruePanelTest, UpdateItemsOfTheSameLengthRedrawsTheSameBars) {
    const std::vector<engine::core::Ref<CurueItem>> bars = chart->Items();
    std::vector<float> values(100);
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(2 * i);
    // The colour is changed before the update because the redraw is what carries it to the bars.
    chart->barColor = {1, 0, 0, 1};
    chart->UpdateItems(values);
    EXPECT_EQ(chart->Items(), bars);
    // Bar 10 got the value 2 * 10 = 20, and its label counts from one, hence "11" below.
    EXPECT_FLOAT_EQ(heightOf(10), 20 * chart->times);
    EXPECT_EQ(chart->Items()[10]->indexText->text(), "11");
    EXPECT_EQ(chart->Items()[10]->barImage->colour(), (engine::core::Colour{1, 0, 0, 1}));
}

TEST_F(CuruePanelTest, TheUKeyRedrawsTheBarsWithAFlatterSample) {
    const std::vector<engine::core::Ref<CurueItem>> bars = chart->Items();
    // The key press is only queued here; the chart sees it during the next step.
    engine.service<engine::input::InputState>().queue(engine::input::InputEvent::keyDown("U"));
    engine.step();
    ASSERT_EQ(chart->valueList.size(), 100u);
    for (size_t i = 0; i < 100; ++i) {
        // The band is now one wide and starts at the index itself: bar 99 lies between 99 and 100,
        // where the opening sample gave it at least 100.
        EXPECT_GE(chart->valueList[i], static_cast<float>(i));
        EXPECT_LE(chart->valueList[i], static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(heightOf(i), chart->valueList[i] * chart->times);
    }
    EXPECT_EQ(chart->Items(), bars);
}

}  // namespace
