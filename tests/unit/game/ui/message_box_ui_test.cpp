/*
 * Follows message boxes from creation to the tap that ends them, checking the labels, which
 * callback runs and that the box is destroyed afterwards. Callbacks made by record append their
 * name to the shared calls list, so the list shows what ran and how often. A box has to go through
 * an engine step before it is tapped.
 */
#include "src/ui/message_box_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/game/support/dialogs_test_support.h"

using game::ui::MessageBoxUI;

namespace {

// Boxes from the project's template through the panel registry, each started (its buttons wired).
class MessageBoxUITest : public dialogs_test::DialogsFixture {
protected:
    // Returns a plain pointer that dies with the box, so a test that looks at the box after a tap
    // wraps it in a Ref first.
    MessageBoxUI* newBox() {
        engine::core::Ref<MessageBoxUI> box(panels->GetMessageBoxUI());
        engine.step();
        return box.get();
    }
    std::vector<std::string> calls;
    // The callback copies the name but points back at the fixture to reach calls, so it must not
    // outlive the test.
    MessageBoxUI::BtnEventCallBack record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(MessageBoxUITest, OneButtonShowsTheMessageWithoutCancelAndKeepsTheTemplateLabelWhenEmpty) {
    MessageBoxUI* box = newBox();
    // Read before the first show, as an empty label argument leaves this text in place.
    const std::string templateLabel = box->okText->text();
    ASSERT_FALSE(templateLabel.empty());
    box->ShowMessageOneBtn("内容", record("ok"), "");
    EXPECT_TRUE(box->IsShow());
    EXPECT_EQ(box->contentText->text(), "内容");
    EXPECT_EQ(box->okText->text(), templateLabel);
    EXPECT_FALSE(box->cancelButton->sceneObject().activeSelf());

    // The same box is shown a second time without a tap in between, and now a label that is not
    // empty replaces the template's.
    box->ShowMessageOneBtn("内容", record("ok"), "好的");
    EXPECT_EQ(box->okText->text(), "好的");
}

TEST_F(MessageBoxUITest, TwoButtonsSetTheLabelsGivenAndLeaveCancelShown) {
    MessageBoxUI* box = newBox();
    const std::string templateCancel = box->cancelText->text();
    box->ShowMessageTwoBtn("测试", "确定", "", record("ok"), record("cancel"));
    EXPECT_EQ(box->contentText->text(), "测试");
    EXPECT_EQ(box->okText->text(), "确定");
    EXPECT_EQ(box->cancelText->text(), templateCancel);
    EXPECT_TRUE(box->cancelButton->sceneObject().activeSelf());
}

TEST_F(MessageBoxUITest, ConfirmCallsOnlyItsCallbackOnceAndTheBoxIsGone) {
    engine::core::Ref<MessageBoxUI> box(newBox());
    box->ShowMessageTwoBtn("测试", "确定", "取消", record("ok"), record("cancel"));
    tap(*box->okButton);
    EXPECT_EQ(calls, std::vector<std::string>{"ok"});
    EXPECT_FALSE(box) << "a box is used once";

    MessageBoxUI* next = newBox();
    ASSERT_NE(next, nullptr);
    // This box was never given a message or callbacks, so the tap must leave calls with the single
    // entry from the first box.
    tap(*next->okButton);
    EXPECT_EQ(calls, std::vector<std::string>{"ok"}) << "a new box has no callbacks left over";
}

TEST_F(MessageBoxUITest, CancelCallsOnlyTheCancelCallback) {
    engine::core::Ref<MessageBoxUI> box(newBox());
    box->ShowMessageTwoBtn("测试", "确定", "取消", record("ok"), record("cancel"));
    tap(*box->cancelButton);
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    EXPECT_FALSE(box);
}

TEST_F(MessageBoxUITest, AnEmptyCallbackSimplyCloses) {
    engine::core::Ref<MessageBoxUI> box(newBox());
    box->ShowMessageTwoBtn("测试", "", "", nullptr, nullptr);
    // With no callback to run, the tap must skip the call and still get rid of the box.
    tap(*box->cancelButton);
    EXPECT_FALSE(box);
}

TEST_F(MessageBoxUITest, ACallbackThatOpensTheNextBoxGetsAWorkingOne) {
    engine::core::Ref<MessageBoxUI> second;
    engine::core::Ref<MessageBoxUI> first(newBox());
    // The lambda asks for a box while the first is still handling its own tap, so the registry
    // must hand out a different one from the box about to go.
    first->ShowMessageOneBtn(
        "一", [&] { second = panels->GetMessageBoxUI(); }, "");
    engine.step();  // the button row centres the confirm button now that cancel is hidden
    tap(*first->okButton);
    ASSERT_TRUE(second);
    EXPECT_FALSE(first);
    // The second box needs its own step to start, since it was created during the tap.
    engine.step();
    second->ShowMessageOneBtn("二", record("second"), "");
    engine.step();
    tap(*second->okButton);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

}  // namespace
