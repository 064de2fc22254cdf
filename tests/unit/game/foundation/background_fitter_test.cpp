/*
 * Checks the size, anchors and pivot a background picture gets when it is fitted to its canvas.
 * The fixture writes two plain pictures into the test's resource folder, and fit builds a canvas
 * with a background child and steps the engine once, after which the rectangle holds the result.
 * Parameterized cases compare it with worked sizes, and two more tests cover a canvas found by
 * name and a picture changed later.
 */
#include "src/foundation/background_fitter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/picture_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/sprite_source.h"
#include "src/ui/ui_manager.h"
#include "unit/game/support/game_test_support.h"

using engine::core::Vec2;
using game::foundation::BackgroundFitter;

namespace {

void writePicture(const std::filesystem::path& file, int width, int height) {
    engine::render::Image picture(width, height);
    picture.fill({91, 192, 240, 255});
    std::filesystem::create_directories(file.parent_path());
    // A failed assertion returns from this helper only; the caller carries on.
    ASSERT_TRUE(engine::render::savePng(picture, file.string()));
}

struct FitCase {
    Vec2 canvas;
    Vec2 picture;
    Vec2 size;
    // One value serves for both anchors and the pivot, which are expected to be equal: {0.5, 1} is
    // the top centre and {0.5, 0.5} the middle.
    Vec2 anchorAndPivot;
};

// A canvas the size of the screen with the panel registry on it, and a background under it that is
// fitted once it starts.
class BackgroundFitterTest : public ::testing::TestWithParam<FitCase> {
protected:
    BackgroundFitterTest() {
        writePicture(game.resources.path() / "UI/Art/Wide.png", 2048, 512);
        writePicture(game.resources.path() / "UI/Art/Square.png", 1024, 1024);
        engine.service<engine::ui::SpriteSource>().setResources(
            engine.service<engine::resources::ResourceService>().store());
    }

    engine::ui::RectTransform& fit(Vec2 canvasSize, const std::string& picture, bool withRegistry = true) {
        engine.service<engine::ui::CanvasRegistry>().setScreenSize(canvasSize);
        // The canvas takes the fitter's root name only when there is no registry, so each way of
        // finding it is tested without help from the other.
        engine::core::SceneObject* canvasObject =
            engine.activeScene().createObject(withRegistry ? "Canvas" : BackgroundFitter::kRootCanvasName);
        canvasObject->addComponent<engine::ui::Canvas>();
        if (withRegistry) canvasObject->addComponent<game::ui::UIManager>();
        engine::core::SceneObject* background = canvasObject->createChild("background");
        auto& rect = engine::ui::RectTransform::of(*background);
        // The sprite is set before the step that starts the fitter, since the fitted size follows
        // from the picture's proportions.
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
    // The case's picture size only chooses between the two files, so a case with other proportions
    // needs a new file in the constructor.
    const std::string picture = c.picture.x == c.picture.y ? "UI/Art/Square" : "UI/Art/Wide";
    engine::ui::RectTransform& rect = fit(c.canvas, picture);
    EXPECT_EQ(rect.size(), c.size);
    EXPECT_EQ(rect.anchorMin(), c.anchorAndPivot);
    EXPECT_EQ(rect.anchorMax(), c.anchorAndPivot);
    EXPECT_EQ(rect.pivot(), c.anchorAndPivot);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{0, 0}));
}

// On the landscape canvas the picture covers everything: the square one is widened to 1334 and
// becomes 1334 high, the 4:1 one is raised to 750 and becomes 3000 wide. On the portrait and
// square canvases the width decides, giving 750 / 4 = 187.5 and 1000 / 4 = 250.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BackgroundFitterTest,
    ::testing::Values(FitCase{{1334, 750}, {1024, 1024}, {1334, 1334}, {0.5f, 1}},   // overflows downwards
                      FitCase{{1334, 750}, {2048, 512}, {3000, 750}, {0.5f, 0.5f}},  // overflows sideways
                      FitCase{
                          {750, 1334}, {2048, 512}, {750, 187.5f}, {0.5f, 0.5f}},  // bands above and below
                      FitCase{{1000, 1000}, {2048, 512}, {1000, 250}, {0.5f, 0.5f}}));

// The fixture takes parameters but a TEST_F has none, so GetParam must not be called here.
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
