/*
 * Builds dialog templates one by one from a table and checks that they are wired and start without
 * logging an error. A row gives the template's path, a check of its component's references and
 * whether the panel may be shown here. The test instantiates the template, runs the check, steps
 * the engine, shows the panel if allowed and steps again. It then looks up the sprites of the
 * collected images and reads the captured log. A new template needs only a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "src/ui/ads_panel.h"
#include "src/ui/curue_panel.h"
#include "src/ui/message_ads_tween_ui.h"
#include "src/ui/message_ads_ui.h"
#include "src/ui/message_box_ui.h"
#include "src/ui/message_tip_ui.h"
#include "src/ui/rate_us_panel.h"
#include "src/ui/ravo_game_item.h"
#include "src/ui/statistics_item.h"
#include "src/ui/statistics_score_item.h"
#include "src/ui/statistics_ui.h"
#include "unit/game/support/dialogs_test_support.h"

namespace {

// Each template builds, its component is there with every reference it wires, and starting it (and
// showing a panel) writes no error line: every picture it names exists and every field reads. The
// statistics screen is shown in its own tests, over the level flow it reads.
struct TemplateCase {
    // The part after the last slash also becomes the test's name, so it has to be unique in the
    // table and made of characters a test name allows.
    const char* path;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*wired)(const engine::core::SceneObject&);
    // Rows that leave this out get true; the statistics row sets it to false.
    bool show = true;
};

// Shortens the table's lookups. It gives null when the root lacks the component, so the checks
// test the pointer first and stop there instead of reading through it.
template <class C>
const C* component(const engine::core::SceneObject& root) {
    return root.getComponent<C>();
}

const TemplateCase kTemplates[] = {
    {"UI/Panel/StatisticsUI",
     [](const engine::core::SceneObject& o) {
         const auto* p = component<game::ui::StatisticsUI>(o);
         return p && p->rootRect && p->titleText && p->backBtn && p->itemTemplate && p->itemGridTsf;
     },
     false},
    {"UI/Item/StatisticsItem",
     [](const engine::core::SceneObject& o) {
         const auto* p = component<game::ui::StatisticsItem>(o);
         return p && p->levelIcon && p->levelName && p->levelScore;
     }},
    {"UI/Item/StatisticsScoreItem",
     [](const engine::core::SceneObject& o) {
         const auto* p = component<game::ui::StatisticsScoreItem>(o);
         return p && p->scoreText && p->dateText && p->barImage;
     }},
    {"UI/Item/CuruePanel",
     [](const engine::core::SceneObject& o) {
         const auto* p = component<game::ui::CuruePanel>(o);
         return p && p->grid && p->itemObj;
     }},
    {"UI/Panel/MessageBoxUI",
     [](const engine::core::SceneObject& o) {
         const auto* p = component<game::ui::MessageBoxUI>(o);
         return p && p->rootRect && p->contentText && p->okButton && p->okText && p->cancelButton &&
                p->cancelText;
     }},
    {"UI/Panel/MessageTipUI",
     [](const engine::core::SceneObject& o) {
         const auto* p = component<game::ui::MessageTipUI>(o);
         return p && p->rootRect && p->bgImage && p->content && p->tweenPos;
     }},
    {"UI/Panel/MessageAdsUI",
     [](const engine::core::SceneObject& o) {
         const auto* p = component<game::ui::MessageAdsUI>(o);
         return p && p->rootRect && p->closeBtn;
     }},
    {"UI/Panel/MessageAdsTweenUI",
     [](const engine::core::SceneObject& o) {
         const auto* p = component<game::ui::MessageAdsTweenUI>(o);
         return p && p->rootRect && p->adsBtn && p->tweenPosition;
     }},
    {"UI/Panel/RateUsPanel",
     [](const engine::core::SceneObject& o) {
         const auto* p = component<game::ui::RateUsPanel>(o);
         return p && p->rootRect && p->closeBtn && p->rateButton && p->contentText;
     }},
    {"UI/Panel/AdsPanel",
     [](const engine::core::SceneObject& o) {
         const auto* p = component<game::ui::AdsPanel>(o);
         return p && p->rootRect && p->closeBtn && p->leftButton && p->rightButton && p->freePlayButton &&
                p->freeButtonText && p->background;
     }},
    {"UI/Item/RavoGameItem",
     [](const engine::core::SceneObject& o) {
         const auto* p = component<game::ui::RavoGameItem>(o);
         return p && p->btn && p->icon && p->name && p->introduce && p->adText;
     }},
};

class DialogTemplatesTest : public dialogs_test::DialogsFixture,
                            public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(DialogTemplatesTest, BuildsWiredAndStartsWithoutAnError) {
    buildTable(game::core::EGameType::QuickFingers, game::core::EChannelType::GooglePlay);
    // Capturing begins before the template is built, so errors logged while it is being built
    // count as well as those from starting and showing it.
    engine::log::Capture log;
    engine::core::SceneObject* root = instantiate(GetParam().path, canvasObject);
    // A fatal check, since the root is dereferenced from the next line on.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(GetParam().wired(*root));
    // Started, and every panel shown, so every picture in it is looked up.
    engine.step();
    // The lookup goes by the panel base class, so one line serves the different panel types. A
    // root without such a component, as an item template may have, gives null and is simply not
    // shown.
    if (auto* panel = root->getComponent<game::ui::BasePanelUI>(); panel && GetParam().show) panel->Show();
    // A second step lets the shown panel run a frame, so errors that appear only after Show reach
    // the log too.
    engine.step();
    std::vector<engine::ui::Image*> images;
    root->collectComponentsInChildren(images, true);
    for (const engine::ui::Image* image : images) {
        // An image with an empty sprite name asks for no picture, so there is nothing to look up.
        if (image->sprite().empty()) continue;
        EXPECT_TRUE(engine.service<engine::ui::SpriteSource>().find(image->sprite())) << image->sprite();
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// Tests are named by the last part of the path: in "UI/Item/CuruePanel" the last slash is at index
// 7, so the name starts at 8 and reads "CuruePanel".
INSTANTIATE_TEST_SUITE_P(Templates, DialogTemplatesTest, ::testing::ValuesIn(kTemplates),
                         [](const auto& testCase) {
                             std::string name = testCase.param.path;
                             return name.substr(name.rfind('/') + 1);
                         });

}  // namespace
