/*
 * Checks how a panel shows, hides, closes and reorders itself, on a small panel assembled in code
 * rather than loaded from a template. Visibility is carried by the object under rootRect, so the
 * panel's own object stays active while hidden. The fixture leaves the root inactive, and the
 * tests then drive Show, Hide, OnClose or a tap on the close button. A tap needs one engine step
 * first, because that is when the button gets its handler.
 */
#include "src/ui/base_panel_ui.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "unit/game/support/screens_test_support.h"

using game::ui::BasePanelUI;

namespace {

// A panel built in code: its own object under the canvas, the content under rootRect, a close button.
class BasePanelUITest : public screens_test::ScreensFixture {
protected:
    BasePanelUITest() {
        engine::core::SceneObject* object = canvasObject->createChild("Panel");
        engine::ui::RectTransform::of(*object).setAnchors({0, 0}, {1, 1});
        engine::ui::RectTransform::of(*object).setSizeDelta({0, 0});
        panel = object->addComponent<BasePanelUI>();
        engine::core::SceneObject* root = object->createChild("rootRect");
        panel->rootRect = &engine::ui::RectTransform::of(*root);
        engine::core::SceneObject* close = root->createChild("closeBtn");
        engine::ui::RectTransform::of(*close).setSizeDelta({120, 120});
        close->addComponent<engine::ui::Image>();
        panel->closeBtn = close->addComponent<engine::ui::Button>();
        // The panel starts hidden, so a test that sees it shown knows that Show did it.
        root->setActive(false);
    }

    BasePanelUI* panel = nullptr;
};

TEST_F(BasePanelUITest, ShownAndHiddenByTheRootRectAloneWhileThePanelObjectStaysActive) {
    panel->Show();
    EXPECT_TRUE(panel->IsShow());
    panel->Hide();
    EXPECT_FALSE(panel->IsShow());
    EXPECT_FALSE(panel->rootRect->sceneObject().activeSelf());
    EXPECT_TRUE(panel->sceneObject().activeSelf());
}

TEST_F(BasePanelUITest, TheHideCallbackRunsAtEveryHideUntilReplaced) {
    int first = 0, second = 0;
    panel->Show([&] { ++first; });
    panel->Hide();
    // Show without a callback keeps the earlier one, which is why the second Hide brings first to
    // 2.
    panel->Show();
    panel->Hide();
    EXPECT_EQ(first, 2);

    panel->Show([&] { ++second; });
    panel->Hide();
    // The new callback replaces the old one instead of joining it: first stays at 2 while second
    // goes from 0 to 1.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(BasePanelUITest, TheCloseButtonIsBoundBeforeTheFirstFrameAndHides) {
    int hides = 0;
    engine.step();  // Init: the close button is bound
    panel->Show([&] { ++hides; });
    tap(*panel->closeBtn);
    EXPECT_FALSE(panel->IsShow());
    EXPECT_EQ(hides, 1);
}

TEST_F(BasePanelUITest, OnCloseHidesAndReleasesThePanelObject) {
    // These references turn false once their target is released, so the test can ask about the
    // panel without touching the raw pointer, which dangles after OnClose.
    engine::core::Ref<engine::core::SceneObject> object(&panel->sceneObject());
    engine::core::Ref<BasePanelUI> watched(panel);
    panel->Show();
    panel->OnClose();  // outside a frame the release is at once: nothing of the panel may be read after
    EXPECT_FALSE(object);
    EXPECT_FALSE(watched);
}

TEST_F(BasePanelUITest, SetAsFirstAndLastReorderSiblingsOnlyForAPanelWithARectangle) {
    engine::core::SceneObject* after = canvasObject->createChild("after");
    panel->SetAsLast();
    EXPECT_EQ(canvasObject->child(canvasObject->childCount() - 1), &panel->sceneObject());
    panel->SetAsFirst();
    EXPECT_EQ(canvasObject->child(0), &panel->sceneObject());

    // Without a rectangle transform of its own, nothing moves.
    auto* bare = after->addComponent<BasePanelUI>();
    // The panel now holds child 0, so this object's index is at least 1 and a wrongly applied
    // SetAsFirst would change it.
    const size_t index = after->siblingIndex();
    bare->SetAsFirst();
    EXPECT_EQ(after->siblingIndex(), index);
    EXPECT_EQ(bare->CurRectTransform(), nullptr);
}

}  // namespace
