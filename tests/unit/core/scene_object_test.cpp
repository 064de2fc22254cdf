/*
 * Exercises scene objects on a live engine: finding components and objects, sibling order,
 * transforms, the active flag, copying a subtree and references to destroyed objects. The tests
 * build small trees under the engine's active scene, apart from the component lookup, which uses
 * the template scene. Results are mostly compared by pointer, so an equal but different object
 * does not pass. Holder serves both the copy test, which registers its fields first, and the
 * destruction test, which needs no registration.
 */
#include <gtest/gtest.h>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/core/object_copier.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine::core;

namespace {

class SceneObjectTest : public ::testing::Test {
protected:
    Engine engine;
    // Refers into the engine, so it must be declared after it: members are initialised in
    // declaration order.
    Scene& scene = engine.activeScene();
};

TEST_F(SceneObjectTest, ComponentsOfIndexedKindsAreFoundAsTheirTypesAre) {
    // A template: no lifecycle, so the widgets need no services.
    SceneObject* o = engine.templateScene().createObject("widget");
    // Text goes on before Image, and the lookup by their shared base Graphic depends on that
    // order.
    auto* text = o->addComponent<engine::ui::Text>();
    auto* image = o->addComponent<engine::ui::Image>();
    auto* rect = o->addComponent<engine::ui::RectTransform>();
    EXPECT_EQ(o->getComponent<engine::ui::Graphic>(), text) << "a base by its kind: the first of them";
    EXPECT_EQ(o->getComponent<engine::ui::Image>(), image) << "a subclass by its type";
    EXPECT_EQ(o->getComponent<engine::ui::RectTransform>(), rect);
    EXPECT_EQ(o->getComponent<engine::ui::Canvas>(), nullptr);
    std::vector<engine::ui::Graphic*> drawn;
    // The visit follows the order of adding and passes over the RectTransform, which is not a
    // Graphic.
    o->forEachComponent<engine::ui::Graphic>([&](engine::ui::Graphic& g) { drawn.push_back(&g); });
    EXPECT_EQ(drawn, (std::vector<engine::ui::Graphic*>{text, image}));
}

TEST_F(SceneObjectTest, FindsByNameAndPath) {
    SceneObject* root = scene.createObject("UI");
    SceneObject* panel = root->createChild("MainUI");
    SceneObject* btn = panel->createChild("playBtn");
    EXPECT_EQ(scene.findPath("UI/MainUI/playBtn"), btn);
    // A path given to an object starts below it and leaves out its own name, while the scene's
    // path starts with the root's name.
    EXPECT_EQ(root->findPath("MainUI/playBtn"), btn);
    EXPECT_EQ(root->findDescendant("playBtn"), btn);
    EXPECT_EQ(scene.findObject("playBtn"), btn);
    // A path has to name every level; this one skips MainUI, the direct parent of playBtn.
    EXPECT_EQ(scene.findPath("UI/playBtn"), nullptr);
    EXPECT_EQ(btn->path(), "UI/MainUI/playBtn");
}

TEST_F(SceneObjectTest, SiblingOrder) {
    SceneObject* p = scene.createObject("p");
    SceneObject* a = p->createChild("a");
    SceneObject* b = p->createChild("b");
    SceneObject* c = p->createChild("c");
    c->moveToFirst();
    EXPECT_EQ(p->child(0), c);
    // The first move turns a, b, c into c, a, b; this one makes it c, b, a, which leaves b at
    // index 1.
    a->moveToLast();
    EXPECT_EQ(p->child(2), a);
    EXPECT_EQ(b->siblingIndex(), 1u);
}

TEST_F(SceneObjectTest, WorldPositionThroughParentChain) {
    SceneObject* p = scene.createObject("p");
    p->setLocalPosition({10, 0, 0});
    p->setLocalRotation({0, 0, 90});
    p->setLocalScale({2, 2, 2});
    SceneObject* c = p->createChild("c");
    c->setLocalPosition({1, 0, 0});
    // Scale, rotation and position apply in that order: (1, 0, 0) doubles to (2, 0, 0), turns 90
    // degrees about z to (0, 2, 0), then shifts to (10, 2, 0).
    Vec3 w = c->worldPosition();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // Setting a world position has to run the parent's transform backwards; here the local
    // position works out as (0, 5, 0).
    c->setWorldPosition({0, 0, 0});
    EXPECT_NEAR(c->worldPosition().x, 0, 1e-4);
    EXPECT_NEAR(c->worldPosition().y, 0, 1e-4);
    EXPECT_FLOAT_EQ(c->worldRotationZ(), 90);
}

TEST_F(SceneObjectTest, ReparentingKeepsWorldPositionWhenAsked) {
    SceneObject* a = scene.createObject("a");
    a->setLocalPosition({5, 5, 0});
    SceneObject* b = scene.createObject("b");
    b->setLocalPosition({1, 2, 0});
    // With true, b keeps its world position: it stays at x = 1 under a parent at x = 5, so its
    // local x becomes 1 - 5 = -4.
    b->setParent(a, true);
    EXPECT_NEAR(b->worldPosition().x, 1, 1e-5);
    EXPECT_NEAR(b->localPosition().x, -4, 1e-5);
    a->setParent(b);  // a cycle is refused
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(SceneObjectTest, ActiveInHierarchyFollowsAncestors) {
    SceneObject* p = scene.createObject("p");
    SceneObject* c = p->createChild("c");
    // Switching the parent off leaves the child's own flag alone and changes only its effective
    // state.
    p->setActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
}

// Has one field of each sort the copy must handle: a plain value, a reference to an object, one to
// a component, and a list of references.
struct Holder : Component {
    int number = 0;
    Ref<SceneObject> target;
    Ref<Holder> peer;
    std::vector<Ref<SceneObject>> list;
};

TEST_F(SceneObjectTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    ComponentTypes::global()
        .add<Holder>("Holder")
        .field("number", &Holder::number)
        .field("target", &Holder::target)
        .field("peer", &Holder::peer)
        .field("list", &Holder::list);
    SceneObject* outside = scene.createObject("outside");
    SceneObject* src = scene.createObject("cell");
    src->setLocalScale({2, 2, 2});
    SceneObject* label = src->createChild("label");
    label->setActive(false);
    auto* h = src->addComponent<Holder>();
    h->number = 7;
    h->target = label;
    h->peer = label->addComponent<Holder>();
    // label lies inside the copied subtree and outside does not, so the copy must change the first
    // entry and keep the second.
    h->list = {label, outside};

    SceneObject* parent = scene.createObject("grid");
    SceneObject* copy = ObjectCopier::instantiate(*src, *parent);
    ASSERT_EQ(copy->parent(), parent);
    auto* hc = copy->getComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_EQ(hc->number, 7);
    // Compared with the copy's own child: a reference still pointing at the source's label would
    // also be non-null, and only identity tells the two apart.
    EXPECT_EQ(hc->target.get(), copy->findChild("label"));
    EXPECT_EQ(hc->peer.get(), copy->findChild("label")->getComponent<Holder>());
    EXPECT_EQ(hc->list[0].get(), copy->findChild("label"));
    EXPECT_EQ(hc->list[1].get(), outside) << "references outside the subtree stay";
    EXPECT_FALSE(copy->findChild("label")->activeSelf());
    EXPECT_EQ(copy->localScale(), (Vec3{2, 2, 2}));
}

TEST_F(SceneObjectTest, RefsAnswerNullAfterDestruction) {
    SceneObject* o = scene.createObject("o");
    Ref<Holder> h = o->addComponent<Holder>();
    Ref<SceneObject> r = o;
    // The component goes with its owner, so both references must read null straight after this
    // call, with no engine step in between.
    o->destroy();
    EXPECT_FALSE(r);
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
}

}  // namespace
