#include "src/foundation/background_fitter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/sprite_source.h"
#include "src/ui/ui_manager.h"
#include "unit/game/support/game_test_support.h"

using engine::core::Vec2;
using game::foundation::BackgroundFitter;

namespace {

std::string pictureOfSize(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><rect width=\"100%\" height=\"100%\" fill=\"#5BC0F0\"/></svg>";
}

struct FitCase {
    Vec2 canvas;
    Vec2 picture;
    Vec2 size;
    Vec2 anchorAndPivot;
};

// A canvas the size of the screen with the panel registry on it, and a background under it that is
// fitted once it starts.
class BackgroundFitterTest : public ::testing::TestWithParam<FitCase> {
protected:
    BackgroundFitterTest() {
        game.resources.write("UI/Art/Wide.svg", pictureOfSize(2048, 512));
        game.resources.write("UI/Art/Square.svg", pictureOfSize(1024, 1024));
        engine.service<engine::ui::SpriteSource>().setResources(
            engine.service<engine::resources::ResourceService>().store());
    }

    engine::ui::RectTransform& fit(Vec2 canvasSize, const std::string& picture, bool withRegistry = true) {
        engine.service<engine::ui::CanvasRegistry>().setScreenSize(canvasSize);
        engine::core::SceneObject* canvasObject =
            engine.activeScene().createObject(withRegistry ? "Canvas" : BackgroundFitter::kRootCanvasName);
        canvasObject->addComponent<engine::ui::Canvas>();
        if (withRegistry) canvasObject->addComponent<game::ui::UIManager>();
        engine::core::SceneObject* background = canvasObject->createChild("background");
        auto& rect = engine::ui::RectTransform::of(*background);
        background->addComponent<engine::ui::Image>()->setSprite(picture);
        background->addComponent<BackgroundFitter>();
        engine.step();
        return rect;
    }

    game_test::GameTestEngine game;
    engine::core::Engine& engine = game.engine;
};

TEST_P(BackgroundFitterTest, FillsTheCanvasInThePicturesProportions) {
    const FitCase c = GetParam();
    const std::string picture = c.picture.x == c.picture.y ? "UI/Art/Square" : "UI/Art/Wide";
    engine::ui::RectTransform& rect = fit(c.canvas, picture);
    EXPECT_EQ(rect.size(), c.size);
    EXPECT_EQ(rect.anchorMin(), c.anchorAndPivot);
    EXPECT_EQ(rect.anchorMax(), c.anchorAndPivot);
    EXPECT_EQ(rect.pivot(), c.anchorAndPivot);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BackgroundFitterTest,
    ::testing::Values(FitCase{{1334, 750}, {1024, 1024}, {1334, 1334}, {0.5f, 1}},   // overflows downwards
                      FitCase{{1334, 750}, {2048, 512}, {3000, 750}, {0.5f, 0.5f}},  // overflows sideways
                      FitCase{
                          {750, 1334}, {2048, 512}, {750, 187.5f}, {0.5f, 0.5f}},  // bands above and below
                      FitCase{{1000, 1000}, {2048, 512}, {1000, 250}, {0.5f, 0.5f}}));

TEST_F(BackgroundFitterTest, WithoutTheRegistryItFitsToTheCanvasNamedUIRootCanvas) {
    engine::ui::RectTransform& rect = fit({750, 1334}, "UI/Art/Square", false);
    EXPECT_EQ(rect.size(), (Vec2{750, 750}));
}

TEST_F(BackgroundFitterTest, ANewPictureIsFittedAndAMissingOneKeepsThePictureItHas) {
    engine::ui::RectTransform& rect = fit({1334, 750}, "UI/Art/Square");
    auto* fitter = rect.sceneObject().getComponent<BackgroundFitter>();
    auto* image = rect.sceneObject().getComponent<engine::ui::Image>();
    fitter->SetImageSize("UI/Art/Wide");
    EXPECT_EQ(image->sprite(), "UI/Art/Wide");
    EXPECT_EQ(rect.size(), (Vec2{3000, 750}));
    fitter->SetImageSize();
    EXPECT_EQ(image->sprite(), "UI/Art/Wide");
    EXPECT_EQ(rect.size(), (Vec2{3000, 750}));
}

}  // namespace
