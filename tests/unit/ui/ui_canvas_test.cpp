/*
 * Checks how a canvas derives its scale and size from the screen and its scaler, and in what order
 * the registry lists root canvases. The screen size is set on the CanvasRegistry service, and a
 * canvas is asked again after each change to show that it has followed. The parameterised suite
 * covers the scaling sums, the plain tests the empty sizes, later changes and sorting.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

using engine::core::Engine;
using engine::core::SceneObject;
using engine::core::Vec2;
using engine::ui::Canvas;
using engine::ui::CanvasRegistry;
using engine::ui::CanvasScaler;
using engine::ui::RectTransform;

namespace {

constexpr Vec2 kReference{750, 1334};

struct ScaleCase {
    const char* name;
    Vec2 screen;
    float match;
    float scale;
};

class UiCanvasScale : public ::testing::TestWithParam<ScaleCase> {};

// Blending logarithms gives a weighted geometric mean: widthRatio^(1 - match) * heightRatio^match.
// For 375 x 667 against 750 x 1334 both ratios are 0.5, so any match gives 0.5.
TEST_P(UiCanvasScale, MatchBlendsWidthAndHeightLogarithmically) {
    const ScaleCase& c = GetParam();
    Engine engine;
    engine.service<CanvasRegistry>().setScreenSize(c.screen);
    SceneObject* root = engine.activeScene().createObject("Canvas");
    auto* scaler = root->addComponent<CanvasScaler>();
    scaler->setReferenceResolution(kReference);
    scaler->setMatch(c.match);
    auto* canvas = root->addComponent<Canvas>();

    EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f);
    // The canvas size is in its own units, the screen divided by the scale: 375 / 0.5 = 750.
    EXPECT_NEAR(canvas->size().x, c.screen.x / c.scale, 1e-2f);
    EXPECT_NEAR(canvas->size().y, c.screen.y / c.scale, 1e-2f);
    // Whatever the scale, the canvas covers the screen exactly.
    const auto corners = RectTransform::of(*root).screenCorners();
    // Corner 1 is the upper-left and corner 3 the lower-right, with screen y growing downwards.
    EXPECT_NEAR(corners[1].x, 0, 1e-2f);
    EXPECT_NEAR(corners[1].y, 0, 1e-2f);
    EXPECT_NEAR(corners[3].x, c.screen.x, 1e-2f);
    EXPECT_NEAR(corners[3].y, c.screen.y, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, UiCanvasScale,
    ::testing::Values(ScaleCase{"halfSizeWidth", {375, 667}, 0, 0.5f},
                      ScaleCase{"halfSizeHeight", {375, 667}, 1, 0.5f},
                      ScaleCase{"halfSizeBlend", {375, 667}, 0.5f, 0.5f},
                      ScaleCase{"tallPhoneWidth", {1080, 2340}, 0, 1.44f},
                      ScaleCase{"tallPhoneHeight", {1080, 2340}, 1, 2340.0f / 1334.0f},
                      // sqrt(1.44 * 1.75412)
                      ScaleCase{"tallPhoneBlend", {1080, 2340}, 0.5f, 1.589320f},
                      ScaleCase{"landscapeWidth", {1334, 750}, 0, 1334.0f / 750.0f},
                      ScaleCase{"landscapeHeight", {1334, 750}, 1, 750.0f / 1334.0f},
                      // twice as wide and half as tall, relatively: the blend cancels out
                      ScaleCase{"landscapeBlend", {1334, 750}, 0.5f, 1.0f}),
    [](const auto& tp) { return std::string(tp.param.name); });

// A zero side has no usable ratio, so scaleFor answers 1. The second case would otherwise divide
// 375 by a reference width of 0.
TEST(UiCanvas, EmptyScreenOrReferenceScalesOne) {
    EXPECT_EQ(CanvasScaler::scaleFor({0, 0}, kReference, 0.5f), 1.0f);
    EXPECT_EQ(CanvasScaler::scaleFor({375, 667}, {0, 1334}, 0), 1.0f);
}

TEST(UiCanvas, RefitsWhenTheScreenOrTheScalerChanges) {
    Engine engine;
    auto& registry = engine.service<CanvasRegistry>();
    registry.setScreenSize({375, 667});
    SceneObject* root = engine.activeScene().createObject("Canvas");
    auto* scaler = root->addComponent<CanvasScaler>();
    scaler->setReferenceResolution(kReference);
    auto* canvas = root->addComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->scale(), 0.5f);

    registry.setScreenSize({1080, 2340});
    // No match has been set yet, so the default is in force and follows the width: 1080 / 750.
    EXPECT_FLOAT_EQ(canvas->scale(), 1.44f);
    scaler->setMatch(1);
    EXPECT_NEAR(canvas->scale(), 2340.0f / 1334.0f, 1e-5f);
    // A disabled scaler counts as none, which makes one canvas unit one screen pixel.
    scaler->setEnabled(false);
    EXPECT_FLOAT_EQ(canvas->scale(), 1.0f);
    EXPECT_EQ(canvas->size(), (Vec2{1080, 2340}));
}

TEST(UiCanvas, RootCanvasesInSortOrderThenEnableOrder) {
    Engine engine;
    auto make = [&](const char* name, int order) {
        auto* c = engine.activeScene().createObject(name)->addComponent<Canvas>();
        c->setSortOrder(order);
        return c;
    };
    // The popup is created first but listed last, as its order is 5. The other two tie at 0 and
    // keep the order in which they were enabled.
    Canvas* popup = make("popup", 5);
    Canvas* main = make("main", 0);
    Canvas* hud = make("hud", 0);
    main->sceneObject().createChild("nested")->addComponent<Canvas>();  // not a root: never listed
    auto& registry = engine.service<CanvasRegistry>();
    EXPECT_EQ(registry.rootCanvases(), (std::vector<Canvas*>{main, hud, popup}));

    // Hiding the object and disabling the component each take a canvas off the list.
    hud->sceneObject().setActive(false);
    EXPECT_EQ(registry.rootCanvases(), (std::vector<Canvas*>{main, popup}));
    popup->setEnabled(false);
    EXPECT_EQ(registry.rootCanvases(), (std::vector<Canvas*>{main}));
}

}  // namespace
