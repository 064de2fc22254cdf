/*
 * Polls four keys once a frame and opens the matching dialog through UIManager. The handlers check
 * the pointer they get back, so a key does nothing when its box or panel is unavailable. Only the
 * advert panel is shown through a delayed call; the others are shown at once.
 */
#include "src/core/test.h"

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "src/core/u_const.h"
#include "src/ui/ads_panel.h"
#include "src/ui/message_box_ui.h"
#include "src/ui/message_tip_ui.h"
#include "src/ui/ui_manager.h"

namespace game::core {

namespace {

constexpr float kTipSeconds = 1;

}  // namespace

std::string Test::TipText(engine::core::Random& random) {
    // The upper bound is left out: the draw is 0 to 9, so 5 still gives "123" and 6 gives the coin
    // line.
    if (random.range(0, 10) < 6) return "123";
    return "好好学习天天向上，金币 + " + std::to_string(random.range(1, 10000));
}

void Test::everyFrame() {
    const engine::input::InputState& input = engine()->service<engine::input::InputState>();
    // Separate tests, not a chain, so keys pressed in the same frame all act.
    if (input.keyPressed("O")) ShowOneButtonBox();
    if (input.keyPressed("T")) ShowTwoButtonBox();
    if (input.keyPressed("A")) ShowAdsPanel();
    if (input.keyPressed("B")) ShowTip();
}

void Test::ShowOneButtonBox() {
    if (ui::MessageBoxUI* box = ui::UIManager::Instance()->GetMessageBoxUI())
        box->ShowMessageOneBtn(
            "内容", [] { engine::log::error("点击好的"); }, "好的");
}

void Test::ShowTwoButtonBox() {
    if (ui::MessageBoxUI* box = ui::UIManager::Instance()->GetMessageBoxUI())
        box->ShowMessageTwoBtn(
            "测试测试测试测试测", "确定", "取消", [] { engine::log::plain("点击确定按钮"); },
            [] { engine::log::plain("点击取消按钮"); });
}

// A panel made now takes its entries before its first frame, so it is asked to show itself a frame later.
void Test::ShowAdsPanel() {
    engine::core::Ref<ui::AdsPanel> panel(
        ui::UIManager::Instance()->GetPanel<ui::AdsPanel>(UConst::AdsPanel_TemplateName));
    if (!panel) return;
    // The panel may be gone before the delayed call runs, so the lambda keeps a Ref and checks it
    // again.
    callAfter(0, [panel] {
        if (ui::AdsPanel* shown = panel.get()) shown->ShowAds();
    });
}

void Test::ShowTip() {
    if (auto* tip = ui::UIManager::Instance()->GetPanel<ui::MessageTipUI>(UConst::MessageTipUI_TemplateName))
        tip->ShowTip(TipText(engine()->random()), kTipSeconds);
}

void Test::describe(engine::core::ComponentTypes& types) {
    types.add<Test>("Test");
}

}  // namespace game::core
