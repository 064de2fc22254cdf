/*
 * Tests a debug component that opens dialogs and panels when keys are pressed, together with the
 * random text its tip shows. The key tests put the component and a UIManager into one scene and
 * queue key events, which are handled as the engine steps. The results are then looked up under
 * the canvas or through the manager, and button handlers are called directly while a log capture
 * records what they write.
 */
#include "src/core/test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "src/ui/ads_panel.h"
#include "src/ui/message_box_ui.h"
#include "src/ui/message_tip_ui.h"
#include "src/ui/ui_manager.h"
#include "unit/game/support/screens_test_support.h"

using game::ui::UIManager;

namespace {

TEST(TestTipText, IsTheShortTextSixTimesInTenAndOtherwiseTheCoinLine) {
    // A fixed seed repeats the same draws in each run, so the bounds below cannot fail now and
    // then by chance.
    engine::core::Random random(7);
    const std::string coinLine = "好好学习天天向上，金币 + ";
    // Both extremes start outside the range 1 to 9999, so the first coin text replaces them.
    int shortTexts = 0, lowest = 10000, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string text = game::core::Test::TipText(random);
        if (text == "123") {
            ++shortTexts;
            continue;
        }
        // The prefix must hold before the rest is parsed, as std::stoi throws on text that is not
        // a number.
        ASSERT_EQ(text.rfind(coinLine, 0), 0u) << text;
        const int coins = std::stoi(text.substr(coinLine.size()));
        lowest = std::min(lowest, coins);
        highest = std::max(highest, coins);
    }
    // Six in ten of 2000 is 1200, with a standard deviation of about 22, so 80 allows more than
    // three deviations.
    EXPECT_NEAR(shortTexts, 1200, 80);
    EXPECT_GE(lowest, 1);
    EXPECT_LE(highest, 9999);
    EXPECT_GT(highest, 9000) << "the whole range is drawn";
}

// The project's dialog templates under a panel registry, and the debug component reading the keys.
class TestKeysTest : public screens_test::ScreensFixture {
protected:
    TestKeysTest() {
        game.useProjectResources();
        manager = canvasObject->addComponent<UIManager>();
        manager->rootCanvas = canvas;
        engine.activeScene().createObject("Test")->addComponent<game::core::Test>();
        engine.step();
    }

    void press(const std::string& key) {
        auto& input = engine.service<engine::input::InputState>();
        // Down and up get a step each, so a second press of the same key counts as a new one.
        input.queue(engine::input::InputEvent::keyDown(key));
        engine.step();
        input.queue(engine::input::InputEvent::keyUp(key));
        engine.step();
    }
    std::vector<game::ui::MessageBoxUI*> boxes() const {
        std::vector<game::ui::MessageBoxUI*> found;
        canvasObject->collectComponentsInChildren(found, true);
        return found;
    }

    UIManager* manager = nullptr;
};

TEST_F(TestKeysTest, KeyOOpensAOneButtonBoxWhoseButtonLogsAnError) {
    press("O");
    ASSERT_EQ(boxes().size(), 1u);
    game::ui::MessageBoxUI* box = boxes()[0];
    EXPECT_EQ(box->contentText->text(), "内容");
    EXPECT_EQ(box->okText->text(), "好的");
    EXPECT_FALSE(box->cancelButton->sceneObject().activeSelf());

    engine::log::Capture log;
    box->OnOKBtnClick();
    EXPECT_EQ(log.errors(), std::vector<std::string>{"点击好的"});
}

TEST_F(TestKeysTest, KeyTOpensATwoButtonBoxAndEachKeyPressMakesANewOne) {
    press("T");
    press("T");
    ASSERT_EQ(boxes().size(), 2u);
    game::ui::MessageBoxUI* box = boxes()[1];
    EXPECT_EQ(box->contentText->text(), "测试测试测试测试测");
    EXPECT_EQ(box->okText->text(), "确定");
    EXPECT_EQ(box->cancelText->text(), "取消");

    engine::log::Capture log;
    // The boxes answer separately: one is cancelled, the other can still be confirmed, and the log
    // keeps the order of the calls.
    box->OnCancelBtnClick();
    boxes()[0]->OnOKBtnClick();
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"点击取消按钮", "点击确定按钮"}));
}

TEST_F(TestKeysTest, KeyBShowsATipThroughTheRegistry) {
    press("B");
    auto* tip = manager->GetPanel<game::ui::MessageTipUI>("MessageTipUI");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsShow());
    // The draw is not seeded by this test, so either form of the text is accepted.
    const std::string text = tip->content->text();
    EXPECT_TRUE(text == "123" || text.rfind("好好学习天天向上，金币 + ", 0) == 0) << text;
}

TEST_F(TestKeysTest, KeyAShowsTheCrossPromotionPanelAtTheFirstPress) {
    press("A");
    engine.step();
    auto* panel = manager->GetPanel<game::ui::AdsPanel>("AdsPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->data.empty()) << "the project's promotion entries";
    EXPECT_TRUE(panel->IsShow());
}

}  // namespace
