/*
 * Checks how the manager makes panels from templates, keeps them by name, replaces, removes and
 * hides them, and how it makes message boxes and game items that are new on each call. The fixture
 * writes small templates into the test resources, and GetPanel loads them by name. Destruction is
 * checked after an engine step, through a Ref that turns empty once its object is gone. The last
 * suite stands apart from the fixture and checks the reference resolution chosen for several
 * screen shapes.
 */
#include "src/ui/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "src/ui/main_ui.h"
#include "src/ui/message_box_ui.h"
#include "src/ui/ravo_game_item.h"
#include "unit/game/support/screens_test_support.h"

using engine::core::Vec2;
using game::ui::BasePanelUI;
using game::ui::UIManager;

namespace {

// A plain panel template whose content is hidden until shown, with a close button in the middle.
std::string panelTemplate(const std::string& name) {
    // The name is spliced in three times because the two references are paths that start at the
    // root object's name. The root's size delta of 40 is deliberately not zero, so that a test can
    // see it being reset.
    return R"({"root": {"name": ")" + name + R"(", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [40, 40]}},
      {"type": "BasePanelUI", "fields": {"rootRect": {"ref": ")" +
           name + R"(/rootRect"},
                                         "closeBtn": {"ref": ")" +
           name + R"(/rootRect/closeBtn"}}}],
     "children": [{"name": "rootRect", "active": false, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
       "children": [{"name": "closeBtn", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
          {"type": "Image"}, {"type": "Button"}]}]}]}})";
}

class UIManagerTest : public screens_test::ScreensFixture {
protected:
    UIManagerTest() {
        // Each name serves as file name and as root object name, which is what copiesUnderCanvas()
        // counts by.
        for (const char* name : {"Probe", "MessageTipUI", "Other"})
            game.resources.write(std::string("UI/Panel/") + name + ".json", panelTemplate(name));
        manager = canvasObject->addComponent<UIManager>();
        manager->rootCanvas = canvas;
        manager->canvasScaler = scaler;
    }

    // Counts direct children only. An object waiting to be destroyed can still be in the child
    // list, so it is skipped.
    size_t copiesUnderCanvas(const std::string& name) const {
        size_t n = 0;
        for (size_t i = 0; i < canvasObject->childCount(); ++i)
            if (canvasObject->child(i)->name() == name && !canvasObject->child(i)->isDestroyPending()) ++n;
        return n;
    }

    UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, GetPanelMakesThePanelOnceAndPlacesItOverTheRootCanvas) {
    BasePanelUI* first = manager->GetPanel<BasePanelUI>("Probe");
    ASSERT_NE(first, nullptr);
    BasePanelUI* second = manager->GetPanel<BasePanelUI>("Probe");
    EXPECT_EQ(first, second);
    EXPECT_EQ(copiesUnderCanvas("Probe"), 1u);

    // The template's size delta is put back to zero so the panel fills its anchors: the whole canvas.
    EXPECT_EQ(first->sceneObject().parent(), canvasObject);
    engine::ui::RectTransform* placed = first->CurRectTransform();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->sizeDelta(), (Vec2{0, 0}));
    // Anchors from 0 to 1 with no size delta give exactly the canvas size; the template's 40 would
    // have made the panel 40 larger on each axis.
    EXPECT_EQ(placed->size(), canvas->size());
    // Getting a panel does not show it.
    EXPECT_FALSE(first->IsShow());
}

TEST_F(UIManagerTest, GetPanelOfAnotherTypeAnswersNoneButKeepsThePanel) {
    // The panel is made and registered by this request even though it has no MainUI component. The
    // next request finds that same panel, which is why only one copy exists.
    EXPECT_EQ(manager->GetPanel<game::ui::MainUI>("Probe"), nullptr);
    EXPECT_NE(manager->GetPanel<BasePanelUI>("Probe"), nullptr);
    EXPECT_EQ(copiesUnderCanvas("Probe"), 1u);
}

TEST_F(UIManagerTest, APanelThatClosedItselfIsMadeAgainOnTheNextRequest) {
    BasePanelUI* first = manager->GetPanel<BasePanelUI>("Probe");
    // The raw pointer cannot tell whether the panel still exists, so a Ref follows it across the
    // step.
    engine::core::Ref<BasePanelUI> firstRef(first);
    first->Show();
    first->OnClose();
    engine.step();
    EXPECT_FALSE(firstRef);

    BasePanelUI* again = manager->GetPanel<BasePanelUI>("Probe");
    // The new pointer is not compared with the old one, since the memory of a destroyed panel may
    // be handed out again.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(copiesUnderCanvas("Probe"), 1u);
}

TEST_F(UIManagerTest, AddPanelUnderATakenNameDestroysTheEarlierPanel) {
    engine::core::Ref<BasePanelUI> earlier(manager->GetPanel<BasePanelUI>("Probe"));
    BasePanelUI* replacement = manager->GetPanel<BasePanelUI>("Other");
    // The name now leads to the replacement, and the panel that held it before is destroyed. The
    // step below lets that destruction finish before the Ref is asked.
    manager->AddPanel("Probe", replacement);
    engine.step();

    EXPECT_FALSE(earlier);
    EXPECT_EQ(manager->GetPanel<BasePanelUI>("Probe"), replacement);
}

TEST_F(UIManagerTest, RemovePanelDestroysItsObjectAndANameNotRegisteredIsIgnored) {
    engine::core::Ref<BasePanelUI> panel(manager->GetPanel<BasePanelUI>("Probe"));
    manager->RemovePanel("Probe");
    manager->RemovePanel("Never");
    engine.step();
    EXPECT_FALSE(panel);
}

TEST_F(UIManagerTest, HideAllPanelWithoutLeavesTheNamedAndTheHiddenPanelsAlone) {
    std::vector<std::string> hidden;
    BasePanelUI* tip = manager->GetPanel<BasePanelUI>("MessageTipUI");
    BasePanelUI* shown = manager->GetPanel<BasePanelUI>("Probe");
    BasePanelUI* alreadyHidden = manager->GetPanel<BasePanelUI>("Other");
    // The callback given to Show() runs when the panel hides, so the list records which panels
    // were hidden and in what order.
    tip->Show([&] { hidden.push_back("MessageTipUI"); });
    shown->Show([&] { hidden.push_back("Probe"); });
    alreadyHidden->Show([&] { hidden.push_back("Other"); });
    alreadyHidden->Hide();
    // Drops the entry made by hiding "Other" just above, leaving only what the manager hides.
    hidden.clear();

    manager->HideAllPanelWithout("MessageTipUI");

    // Of the three, "MessageTipUI" is excluded by name and "Other" is already hidden, so its
    // callback must not run again. That leaves one entry.
    EXPECT_EQ(hidden, std::vector<std::string>{"Probe"});
    EXPECT_TRUE(tip->IsShow());
    EXPECT_FALSE(shown->IsShow());
}

TEST_F(UIManagerTest, EveryMessageBoxIsANewUnregisteredOneOverTheRootCanvas) {
    // Both rectangles carry a size delta of 30, so the zero found on rootRect below must come from
    // the manager.
    game.resources.write("UI/Panel/MessageBoxUI.json", R"({"root": {"name": "MessageBoxUI", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [30, 30]}},
        {"type": "MessageBoxUI", "fields": {"rootRect": {"ref": "MessageBoxUI/rootRect"}}}],
      "children": [{"name": "rootRect", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [30, 30]}}]}]}})");
    game::ui::MessageBoxUI* first = manager->GetMessageBoxUI();
    game::ui::MessageBoxUI* second = manager->GetMessageBoxUI();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->sceneObject().parent(), canvasObject);
    EXPECT_EQ(first->rootRect->sizeDelta(), (Vec2{0, 0}));
    EXPECT_EQ(first->rootRect->size(), canvas->size());
    // Neither box is registered: asking the registry for the name makes a third.
    game::ui::MessageBoxUI* registered = manager->GetPanel<game::ui::MessageBoxUI>("MessageBoxUI");
    EXPECT_NE(registered, first);
    EXPECT_NE(registered, second);
    // Two separate boxes plus the one made for the registry.
    EXPECT_EQ(copiesUnderCanvas("MessageBoxUI"), 3u);
}

TEST_F(UIManagerTest, GameItemsAreMadeUnderTheGivenParent) {
    // The scale of 2 is there to be undone: the item must come back at scale 1 under its parent.
    game.resources.write("UI/Item/RavoGameItem.json", R"({"root": {"name": "RavoGameItem", "scale": [2, 2, 2],
        "position": [5, 5, 0], "components": [{"type": "RectTransform"}, {"type": "RavoGameItem"}]}})");
    engine::core::SceneObject* list = canvasObject->createChild("list");
    game::ui::RavoGameItem* item = manager->GetGameItem(list);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->sceneObject().parent(), list);
    EXPECT_EQ(item->sceneObject().localScale(), (engine::core::Vec3{1, 1, 1}));
    EXPECT_NE(manager->GetGameItem(list), item);
}

TEST_F(UIManagerTest, GameIconsComeFromTheIconFolderAndAMissingOneIsLogged) {
    game.resources.write("UI/Art/ICON/ravo.svg",
                         R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    // The answer is the resource path without the ".svg" ending.
    EXPECT_EQ(manager->GetGameIcon("ravo"), std::optional<std::string>("UI/Art/ICON/ravo"));

    // Capturing starts after the successful lookup, so the one expected error belongs to the
    // missing icon.
    engine::log::Capture log;
    EXPECT_EQ(manager->GetGameIcon("gone"), std::nullopt);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"获取ICON 失败，icon名字 ： gone"});
}

TEST_F(UIManagerTest, GetRectTransformLogsWhenTheManagerHasNone) {
    // A plain scene object has no RectTransform, unlike the canvas object that carries the
    // fixture's manager.
    auto* bare = engine.activeScene().createObject("bare")->addComponent<UIManager>();
    engine::log::Capture log;
    EXPECT_EQ(bare->GetRectTransform(), nullptr);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"GetManagerRecttransform is null"});
    EXPECT_NE(manager->GetRectTransform(), nullptr);
}

struct ScreenCase {
    Vec2 screen;
    Vec2 reference;
};

class UIManagerReferenceResolution : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(UIManagerReferenceResolution, FollowsTheShapeOfTheScreenBeforeTheFirstFrame) {
    // This suite does not derive from the screens fixture, so it registers the component types
    // itself before creating any.
    screens_test::registerScreenTypes();
    game_test::GameTestEngine game;
    // The screen size and the scaler reference must both be set before the step, because the
    // resolution is chosen during it.
    game.engine.service<engine::ui::CanvasRegistry>().setScreenSize(GetParam().screen);
    engine::core::SceneObject* root = game.engine.activeScene().createObject("Canvas");
    root->addComponent<engine::ui::Canvas>();
    auto* scaler = root->addComponent<engine::ui::CanvasScaler>();
    root->addComponent<UIManager>()->canvasScaler = scaler;

    game.engine.step();

    EXPECT_EQ(scaler->referenceResolution(), GetParam().reference);
}

// A screen taller than wide gets 750 by 1334 and a wider one gets 1334 by 750. The square 1000 by
// 1000 counts as wide. The 375 by 667 screen shows that shape decides and not size: it is half the
// reference on each axis and still gets the tall one.
INSTANTIATE_TEST_SUITE_P(Screens, UIManagerReferenceResolution,
                         ::testing::Values(ScreenCase{{1080, 1920}, {750, 1334}},
                                           ScreenCase{{1920, 1080}, {1334, 750}},
                                           ScreenCase{{1000, 1000}, {1334, 750}},
                                           ScreenCase{{375, 667}, {750, 1334}}));

}  // namespace
