/*
 * Runs the adapter beside a CanvasScaler on one canvas and checks, after a single engine step, the
 * match weight left in the scaler and the aspect ratio of the canvas size the adapter reports. The
 * scaler gets its reference resolution and starting weight before that step.
 */
#include "src/foundation/ui_canvas_scaler.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "unit/game/support/game_test_support.h"

using engine::core::Vec2;
using game::foundation::UICanvasScaler;

namespace {

struct WeightCase {
    Vec2 screen;
    float weight;  // 0 scales with the width, 1 with the height
};

class UICanvasScalerTest : public ::testing::TestWithParam<WeightCase> {
protected:
    game_test::GameTestEngine game;
    engine::core::Engine& engine = game.engine;
};

TEST_P(UICanvasScalerTest, ABroadScreenScalesWithItsLongSideAnElongatedOneWithItsShortSide) {
    engine.service<engine::ui::CanvasRegistry>().setScreenSize(GetParam().screen);
    engine::core::SceneObject* canvasObject = engine.activeScene().createObject("Canvas");
    canvasObject->addComponent<engine::ui::Canvas>();
    auto* scaler = canvasObject->addComponent<engine::ui::CanvasScaler>();
    scaler->setReferenceResolution({750, 1334});
    // Neither the width nor the height answer equals 0.5, so the square case can tell an untouched
    // weight from a chosen one.
    scaler->setMatch(0.5f);
    auto* adapter = canvasObject->addComponent<UICanvasScaler>();
    engine.step();
    EXPECT_FLOAT_EQ(scaler->match(), GetParam().weight);
    EXPECT_FLOAT_EQ(adapter->CanvasWidth() / adapter->CanvasHeight(),
                    GetParam().screen.x / GetParam().screen.y);
}

// The weight names an axis, not a side, so it flips with the orientation: 1080 by 1920 and 1920 by
// 1080 both follow their long side, which is the height (1) in the first and the width (0) in the
// second.
INSTANTIATE_TEST_SUITE_P(Screens, UICanvasScalerTest,
                         ::testing::Values(WeightCase{{1080, 1920}, 1},    // 1.7778: just broad
                                           WeightCase{{1536, 2048}, 1},    // 4:3 portrait
                                           WeightCase{{1080, 2160}, 0},    // 2:1 portrait
                                           WeightCase{{1080, 2340}, 0},    // a tall phone
                                           WeightCase{{1920, 1080}, 0},    // 16:9 landscape
                                           WeightCase{{2340, 1080}, 1},    // a tall phone on its side
                                           WeightCase{{1000, 1000}, 0.5f}  // square: left as it was
                                           ));

}  // namespace
