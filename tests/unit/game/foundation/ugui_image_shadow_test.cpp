/*
 * Puts a shadow component on a turned, scaled and sliced image, steps the engine and inspects the
 * object named Logo_shadow that appears beside it. The fixture's constructor builds the scene and
 * runs the first step, so a test body starts with the shadow already in place. A test that moves
 * the image or destroys the component has to step again before it looks at the result.
 */
#include "src/foundation/ugui_image_shadow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/rect_transform.h"
#include "unit/game/support/game_test_support.h"

using engine::core::Vec3;
using game::foundation::UGuiImageShadow;

namespace {

// A sliced image named Logo between two siblings on a canvas, casting a shadow.
class UGuiImageShadowTest : public ::testing::Test {
protected:
    UGuiImageShadowTest() {
        engine::log::setEnabled(true);  // another test may have left it off
        engine.service<engine::ui::CanvasRegistry>().setScreenSize({750, 1334});
        engine::core::SceneObject* canvasObject = engine.activeScene().createObject("Canvas");
        canvasObject->addComponent<engine::ui::Canvas>();
        parent = canvasObject->createChild("card");
        engine::ui::RectTransform::of(*parent).setSizeDelta({600, 600});
        engine::ui::RectTransform::of(*parent->createChild("title"));
        // Logo is created between title and button on purpose: finding the copy at child 0 then
        // shows that it went behind title as well, not merely just behind its own image.
        logo = parent->createChild("Logo");
        engine::ui::RectTransform& rect = engine::ui::RectTransform::of(*logo);
        rect.setSizeDelta({320, 200});
        rect.setAnchoredPosition({40, 80});
        logo->setLocalScale({1.5f, 1.5f, 1});
        logo->setLocalRotation({0, 0, 15});
        image = logo->addComponent<engine::ui::Image>();
        image->setSprite("UI/Art/Logo");
        image->setMode(engine::ui::ImageMode::Sliced);
        engine::ui::RectTransform::of(*parent->createChild("button"));
        shadow = logo->addComponent<UGuiImageShadow>();
        engine.step();
    }

    engine::core::SceneObject* shadowObject() const { return parent->findChild("Logo_shadow"); }

    game_test::GameTestEngine game;
    engine::core::Engine& engine = game.engine;
    engine::core::SceneObject* parent = nullptr;
    engine::core::SceneObject* logo = nullptr;
    engine::ui::Image* image = nullptr;
    UGuiImageShadow* shadow = nullptr;
};

// Positions may pick up float error on their way through turns and scales, so each axis is allowed
// 0.001. Rotations and scales are compared exactly elsewhere.
void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

TEST_F(UGuiImageShadowTest, ATintedCopyThreeUnitsRightAndUpDrawnBehindEverySibling) {
    engine::core::SceneObject* copy = shadowObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(parent->child(0), copy);
    // title, Logo and button plus one copy; a second shadow would make five.
    EXPECT_EQ(parent->childCount(), 4u);
    // The offset is taken between world positions, so neither the 15 degree turn nor the 1.5 scale
    // of the image may bend or stretch the 3 units.
    expectNear(copy->worldPosition(), logo->worldPosition() + Vec3{3, 3, 0});
    EXPECT_EQ(copy->localRotation(), logo->localRotation());
    EXPECT_EQ(copy->localScale(), logo->localScale());
    const auto* picture = copy->getComponent<engine::ui::Image>();
    ASSERT_EQ(picture, shadow->ShadowImage());
    EXPECT_EQ(picture->colour(), (engine::core::Colour{0, 0, 0, 0.3f}));
    EXPECT_EQ(picture->sprite(), "UI/Art/Logo");
    EXPECT_EQ(picture->mode(), engine::ui::ImageMode::Sliced);
    // The size is the unscaled one; the factor 1.5 is carried by the copy's scale alone.
    EXPECT_EQ(picture->rectTransform().size(), (engine::core::Vec2{320, 200}));
}

TEST_F(UGuiImageShadowTest, FollowsItsImagesPlaceTurnAndScaleButNotItsSize) {
    logo->setLocalPosition(logo->localPosition() + Vec3{-100, 50, 0});
    logo->setLocalRotation({0, 0, -30});
    logo->setLocalScale({0.5f, 0.5f, 1});
    engine::ui::RectTransform::of(*logo).setSizeDelta({50, 50});
    engine.step();
    engine::core::SceneObject* copy = shadowObject();
    expectNear(copy->worldPosition(), logo->worldPosition() + Vec3{3, 3, 0});
    EXPECT_EQ(copy->localRotation(), (Vec3{0, 0, -30}));
    EXPECT_EQ(copy->localScale(), (Vec3{0.5f, 0.5f, 1}));
    // The copy keeps the size it had after the constructor's step, although the image itself is
    // now 50 by 50.
    EXPECT_EQ(engine::ui::RectTransform::of(*copy).size(), (engine::core::Vec2{320, 200}));
}

TEST_F(UGuiImageShadowTest, GoesWithItsComponent) {
    // The capture has to be open before destroy() so that it covers both that call and the step
    // after it.
    engine::log::Capture log;
    shadow->destroy();
    engine.step();
    EXPECT_EQ(shadowObject(), nullptr);
    EXPECT_TRUE(log.contains("Script was destroyed"));
}

}  // namespace
