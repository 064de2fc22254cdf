/*
 * Checks how a rectangle is worked out from anchors, pivot, size and offset, and how it then maps
 * to the screen. The table-driven part builds a parent and child in a bare engine and compares the
 * child's rectangle in three forms: in the parent, around its own pivot, and as the object's local
 * position. The other tests run under the fixture's 750 x 1334 canvas, where canvas units are
 * screen points. They cover rotation and scale, moves made through the scene object, and resizes
 * that must reach descendants. Local y points up and screen y points down, so many expected values
 * change sign between the two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "unit/ui/ui_test_support.h"

using engine::core::SceneObject;
using engine::core::Vec2;
using engine::ui::Rect;
using engine::ui::RectTransform;

namespace {

// Compares within a thousandth of a unit, since the values pass through float arithmetic; the
// label tells which check failed.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// One placement and the rectangle it must give. A size along an axis is the distance between the
// anchors plus sizeDelta, so a negative sizeDelta on stretched anchors leaves margins: 400 - 20 =
// 380 wide in stretchedWithMargins.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // in the parent's space; the parent is 400 x 200 with its pivot in the middle
};

class UiRectMath : public ::testing::TestWithParam<RectCase> {};

TEST_P(UiRectMath, RectangleInParentFollowsAnchorsPivotAndSize) {
    const RectCase& c = GetParam();
    engine::core::Engine engine;
    SceneObject* parent = engine.activeScene().createObject("parent");
    // With the pivot in the middle, the parent's own space runs from -200 to 200 across and from
    // -100 to 100 up, which is what the expected rectangles are measured in.
    RectTransform::of(*parent).setSizeDelta({400, 200});
    SceneObject* child = parent->createChild("child");
    auto& t = RectTransform::of(*child);
    t.setAnchors(c.anchorMin, c.anchorMax);
    t.setPivot(c.pivot);
    t.setSizeDelta(c.sizeDelta);
    t.setAnchoredPosition(c.anchoredPosition);

    const Rect r = t.rectInParent();
    expectNear(r.min, c.expected.min, "min");
    expectNear(r.max, c.expected.max, "max");
    expectNear(t.size(), c.expected.size(), "size");
    // The scene object sits at the pivot, and the own-space rectangle has the pivot at its origin.
    const Vec2 pivotAt =
        c.expected.min + Vec2{c.pivot.x * c.expected.width(), c.pivot.y * c.expected.height()};
    // For upperRightCorner the pivot is at (90 + 1 * 100, 30 + 1 * 50) = (190, 80), and the own
    // rectangle then starts at (90, 30) - (190, 80) = (-100, -50).
    expectNear({child->localPosition().x, child->localPosition().y}, pivotAt, "local position");
    expectNear(t.rect().min, c.expected.min - pivotAt, "own rect");
}

// Take partialAnchors: the anchors span x from -100 to 100 and y from -100 to 0. Adding 10 to each
// side length gives 210 x 110, and the centre pivot spreads that evenly around (0, -50), hence
// (-105, -105) to (105, 5).
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRectMath,
    ::testing::Values(
        RectCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {{-50, -25}, {50, 25}}},
        RectCase{"lowerLeftCorner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {{-190, -80}, {-90, -30}}},
        RectCase{"upperRightCorner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {{90, 30}, {190, 80}}},
        RectCase{"stretchedWithMargins",
                 {0, 0},
                 {1, 1},
                 {0.5f, 0.5f},
                 {-20, -40},
                 {0, 0},
                 {{-190, -80}, {190, 80}}},
        RectCase{"topBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {{-200, 40}, {200, 100}}},
        RectCase{
            "pivotUpperLeft", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 50}, {5, 5}, {{5, -45}, {105, 5}}},
        RectCase{"partialAnchors",
                 {0.25f, 0},
                 {0.75f, 0.5f},
                 {0.5f, 0.5f},
                 {10, 10},
                 {0, 0},
                 {{-105, -105}, {105, 5}}}),
    [](const auto& tp) { return std::string(tp.param.name); });

class UiRectTransform : public ui_test::UiFixture {};

TEST_F(UiRectTransform, ScreenConversionsHonourRotationAndScale) {
    // 100 x 50 centred 100 points right of the screen centre, turned a quarter anticlockwise and doubled:
    // on screen it is 100 points wide and 200 tall.
    SceneObject* o = canvasObject->createChild("turned");
    auto& t = RectTransform::of(*o);
    t.setSizeDelta({100, 50});
    t.setAnchoredPosition({100, 0});
    o->setLocalRotation({0, 0, 90});
    o->setLocalScale({2, 2, 1});
    // The screen's middle is (375, 667), and the object lies 100 to the right of it.
    const Vec2 centre{475, 667};

    expectNear(t.screenCentre(), centre, "centre");
    // Ten units along local x become 20 after the scale, and the quarter turn points them up.
    // Screen y runs down, so 667 - 20 = 647.
    expectNear(t.localToScreen({10, 0}), {475, 647}, "local +x points up the screen");
    auto back = t.screenToLocal({475, 647});
    ASSERT_TRUE(back);
    expectNear(*back, {10, 0}, "round trip");

    // Half the size on screen is 50 across and 100 down, so 45 and 95 from the centre fall inside
    // while 60 and 110 fall outside. Without the turn the 95 would miss, as half the height would
    // be only 50.
    EXPECT_TRUE(t.containsScreenPoint({centre.x + 45, centre.y}));
    EXPECT_TRUE(t.containsScreenPoint({centre.x, centre.y - 95}));
    EXPECT_FALSE(t.containsScreenPoint({centre.x + 60, centre.y}));
    EXPECT_FALSE(t.containsScreenPoint({centre.x, centre.y - 110}));
}

// A zero scale on x squeezes the rectangle to a line and cannot be undone, so there is no local
// point to return: the conversion gives an empty result and the hit test says no.
TEST_F(UiRectTransform, FlattenedObjectContainsNothing) {
    SceneObject* o = ui_test::UiFixture::place(canvasObject, "flat", 0, 0, 100, 100);
    o->setLocalScale({0, 1, 1});
    auto& t = RectTransform::of(*o);
    EXPECT_FALSE(t.screenToLocal({50, 50}));
    EXPECT_FALSE(t.containsScreenPoint({50, 50}));
}

TEST_F(UiRectTransform, MoveThroughTheSceneObjectBecomesTheAnchoredPosition) {
    SceneObject* o = canvasObject->createChild("moved");
    auto& t = RectTransform::of(*o);
    t.setAnchors({1, 1}, {1, 1});
    t.setAnchoredPosition({-50, -50});
    // A tween or a drag moves the object directly.
    o->setLocalPosition({o->localPosition().x - 30, o->localPosition().y, 0});
    // The anchor is the parent's upper-right corner, so moving 30 to the left turns -50 into -80.
    expectNear(t.anchoredPosition(), {-80, -50}, "adopted");
    // The adopted offset is kept when the parent changes size: the object stays anchored to the corner.
    engine.service<engine::ui::CanvasRegistry>().setScreenSize({1000, 1334});
    // The corner is now at x = 1000, so the centre lies at 920, still 50 below the top edge.
    expectNear(t.screenCentre(), {1000 - 80, 50}, "after resize");
}

// Covers three ways of following a parent: pinned to a corner, stretched over it, and pinned to a
// stretched object. The last one needs the change to travel through two levels.
TEST_F(UiRectTransform, ParentResizeMovesAnchoredAndStretchedDescendants) {
    SceneObject* panel = canvasObject->createChild("panel");
    auto& p = RectTransform::of(*panel);
    p.setSizeDelta({400, 200});
    SceneObject* corner = panel->createChild("corner");
    auto& c = RectTransform::of(*corner);
    c.setAnchors({1, 1}, {1, 1});
    c.setPivot({1, 1});
    c.setSizeDelta({20, 20});
    SceneObject* fill = panel->createChild("fill");
    auto& f = RectTransform::of(*fill);
    f.setAnchors({0, 0}, {1, 1});
    f.setSizeDelta({0, 0});
    SceneObject* dot = fill->createChild("dot");
    auto& d = RectTransform::of(*dot);
    d.setAnchors({0, 0}, {0, 0});
    d.setSizeDelta({2, 2});

    // Resized only after the children are set up, so the checks below see what the change passes
    // on. The panel stays centred at (375, 667), and half of 600 x 300 is 300 across and 150 down.
    p.setSizeDelta({600, 300});
    // Index 2 is the upper-right corner and index 0, used further down, the lower-left. With pivot
    // and anchor both at the panel's upper right and no offset, the two corners coincide.
    expectNear(c.screenCorners()[2], {375 + 300, 667 - 150}, "corner follows the upper-right corner");
    expectNear(f.size(), {600, 300}, "stretched child takes the new size");
    expectNear(d.screenCentre(), {375 - 300, 667 + 150}, "grandchild follows the stretched child's corner");
}

TEST_F(UiRectTransform, FrameLayoutPlacesADeepChainFromTheTopDown) {
    // 40 levels, each stretched over its parent less 10 points, its pivot off-centre: each sits
    // 2.5 points in from its parent's left and top and 7.5 in from the right and bottom.
    std::vector<RectTransform*> chain;
    SceneObject* at = canvasObject;
    for (int i = 0; i < 40; ++i) {
        at = at->createChild("level");
        auto& t = RectTransform::of(*at);
        t.setAnchors({0, 0}, {1, 1});
        // The pivot splits the 10 points taken off: 10 * 0.25 = 2.5 on the left and 7.5 on the
        // right, 10 * 0.75 = 7.5 at the bottom and 2.5 at the top.
        t.setSizeDelta({-10, -10});
        t.setPivot({0.25f, 0.75f});
        chain.push_back(&t);
    }
    auto& canvases = engine.service<engine::ui::CanvasRegistry>();
    // The size changes after the chain is built, so one updateLayout call has to place all 40
    // levels, each parent before its child.
    canvases.setScreenSize({1000, 1334});
    canvases.updateLayout();
    // Read without asking the transform, which would bring the chain up to date itself.
    const engine::core::Vec3 pivot = chain.back()->sceneObject().worldPosition();
    // Forty levels take 40 * 2.5 = 100 off the left and top and 40 * 7.5 = 300 off the right and
    // bottom, leaving 600 x 934. World y runs up from the bottom edge, so the lower-left corner is
    // at (100, 300).
    expectNear({pivot.x, pivot.y}, {100 + 0.25f * 600, 300 + 0.75f * 934}, "innermost pivot, world");
    expectNear(chain.back()->size(), {600, 934}, "innermost size");
    expectNear(chain.back()->screenCorners()[0], {100, 1334 - 300}, "innermost lower-left on screen");
    // Index 19 is the 20th level: 20 * 7.5 = 150 in from the right and 20 * 2.5 = 50 down from the
    // top.
    expectNear(chain[19]->screenCorners()[2], {1000 - 150, 50}, "middle level's upper-right on screen");
}

// A canvas nested inside another does not take over its descendants: the leaf still reports the
// root one. An object with no canvas above it gets null.
TEST_F(UiRectTransform, CanvasIsTheTopmostCanvasAbove) {
    SceneObject* nested = canvasObject->createChild("nested");
    nested->addComponent<engine::ui::Canvas>();
    SceneObject* leaf = nested->createChild("leaf");
    EXPECT_EQ(RectTransform::of(*leaf).canvas(), canvas);
    SceneObject* loose = engine.activeScene().createObject("loose");
    EXPECT_EQ(RectTransform::of(*loose).canvas(), nullptr);
}

}  // namespace
