/*
 * Steps an Engine by hand and compares the lines that components write to a shared journal with
 * the order in which their hooks should run. Recorder writes one line per hook, and the tests
 * clear the journal between stages to look at one stage at a time. Other small components destroy
 * objects, add components or load scenes from inside a hook. They show which changes happen at
 * once and which wait for the end of the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"

using engine::core::Component;
using engine::core::Engine;
using engine::core::SceneObject;

namespace {

// Outlives the engine in each fixture, so a hook that runs while an engine is torn down still has
// somewhere to write.
std::vector<std::string> journal;

// Writes its tag with each hook's name, so one journal can show how the hooks of several objects
// interleave.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}

protected:
    void onCreated() override { journal.push_back(tag_ + ".created"); }
    void onEnabled() override { journal.push_back(tag_ + ".enabled"); }
    void onDisabled() override { journal.push_back(tag_ + ".disabled"); }
    void beforeFirstFrame() override { journal.push_back(tag_ + ".first"); }
    void everyFrame() override { journal.push_back(tag_ + ".frame"); }
    void afterFrameUpdates() override { journal.push_back(tag_ + ".after"); }
    void onDestroyed() override { journal.push_back(tag_ + ".destroyed"); }

private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture, and so a new engine, for each test, but the journal is
    // shared and would still hold the lines of the test before.
    void SetUp() override { journal.clear(); }
    Engine engine;
};

using Lines = std::vector<std::string>;

// Creation and enabling happen inside addComponent, before any step. The first-frame hook runs in
// the first step only, which is why the second step gives two lines instead of three.
TEST_F(LifecycleTest, OrderWithinFramesFromCreationToDestruction) {
    SceneObject* o = engine.activeScene().createObject("a");
    o->addComponent<Recorder>("a");
    EXPECT_EQ(journal, (Lines{"a.created", "a.enabled"}));
    journal.clear();
    engine.step();
    EXPECT_EQ(journal, (Lines{"a.first", "a.frame", "a.after"}));
    journal.clear();
    engine.step();
    EXPECT_EQ(journal, (Lines{"a.frame", "a.after"}));
    journal.clear();
    o->destroy();  // outside a frame: at once
    EXPECT_EQ(journal, (Lines{"a.disabled", "a.destroyed"}));
    EXPECT_EQ(engine.activeScene().findObject("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyInsideAFrameHappensAtItsEnd) {
    class SelfDestroyer : public Component {
        void everyFrame() override {
            journal.push_back("frame");
            // Only a request while a frame runs: the component stays alive, so the line after it
            // can still execute.
            sceneObject().destroy();
            journal.push_back("still here");
        }
        void onDestroyed() override { journal.push_back("destroyed"); }
    };
    SceneObject* o = engine.activeScene().createObject("a");
    // Turns false when its object is gone, so the end of the object can be checked without
    // touching o, which dangles by then.
    engine::core::Ref<SceneObject> ref(o);
    o->addComponent<SelfDestroyer>();
    engine.step();
    EXPECT_EQ(journal, (Lines{"frame", "still here", "destroyed"}));
    EXPECT_FALSE(ref);
}

// The child is never switched off itself; its parent's state alone holds its creation back. Later
// switching repeats only the enabled and disabled hooks, and the first-frame hook still waits for
// a step.
TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilActivated) {
    SceneObject* parent = engine.activeScene().createObject("p");
    parent->setActive(false);
    SceneObject* child = parent->createChild("c");
    child->addComponent<Recorder>("c");
    engine.step();
    EXPECT_TRUE(journal.empty());
    parent->setActive(true);
    EXPECT_EQ(journal, (Lines{"c.created", "c.enabled"}));
    journal.clear();
    parent->setActive(false);
    EXPECT_EQ(journal, (Lines{"c.disabled"}));
    journal.clear();
    parent->setActive(true);
    EXPECT_EQ(journal, (Lines{"c.enabled"})) << "creation runs once";
    journal.clear();
    engine.step();
    EXPECT_EQ(journal, (Lines{"c.first", "c.frame", "c.after"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotStartedOrUpdated) {
    SceneObject* o = engine.activeScene().createObject("a");
    auto* r = o->addComponent<Recorder>("a");
    r->setEnabled(false);
    // Drops the created, enabled and disabled lines, so that whatever the step adds stands alone.
    journal.clear();
    engine.step();
    EXPECT_TRUE(journal.empty());
    // Writes its line at once, before the step, and so comes ahead of the first-frame hook that
    // had been held back.
    r->setEnabled(true);
    engine.step();
    EXPECT_EQ(journal, (Lines{"a.enabled", "a.first", "a.frame", "a.after"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdatesStartsNextFrame) {
    class Spawner : public Component {
        void everyFrame() override {
            // Without done, each step would add another Recorder and the second journal would hold
            // extra lines. Creation and enabling happen inside this call, in the middle of the
            // frame, while the new component's frame hooks wait for the next step.
            if (!done) sceneObject().addComponent<Recorder>("n");
            done = true;
        }
        bool done = false;
    };
    engine.activeScene().createObject("a")->addComponent<Spawner>();
    engine.step();
    EXPECT_EQ(journal, (Lines{"n.created", "n.enabled"}));
    journal.clear();
    engine.step();
    EXPECT_EQ(journal, (Lines{"n.first", "n.frame", "n.after"}));
}

// The lines are grouped by stage and not by object: x and y both finish a stage before either
// enters the next. A first-frame hook can therefore count on every object of its scene having been
// created.
TEST_F(LifecycleTest, SceneBuildCreatesEverythingBeforeAnyFirstFrame) {
    engine.registerScene("Main", [](engine::core::Scene& scene) {
        scene.createObject("x")->addComponent<Recorder>("x");
        scene.createObject("y")->addComponent<Recorder>("y");
        return true;
    });
    ASSERT_TRUE(engine.loadScene("Main"));
    engine.step();
    EXPECT_EQ(journal, (Lines{"x.created", "x.enabled", "y.created", "y.enabled", "x.first", "y.first",
                              "x.frame", "y.frame", "x.after", "y.after"}));
}

TEST_F(LifecycleTest, DestroyingAParentDisablesAndDestroysTheSubtree) {
    SceneObject* p = engine.activeScene().createObject("p");
    p->addComponent<Recorder>("p");
    p->createChild("c")->addComponent<Recorder>("c");
    engine.step();
    journal.clear();
    p->destroy();  // outside a frame: at once
    // The whole subtree is disabled before any part of it is destroyed, and the parent goes before
    // the child in both rounds.
    EXPECT_EQ(journal, (Lines{"p.disabled", "c.disabled", "p.destroyed", "c.destroyed"}));
    EXPECT_EQ(engine.activeScene().rootCount(), 0u);
}

// The first root leaves the scene's list of roots while the load is still creating objects. A walk
// by index would then step over b, which moves into the freed place, and b's lines would be
// missing.
TEST_F(LifecycleTest, ARootThatMovesToTheSurvivingSceneOnCreationSkipsNoOtherRoot) {
    class Survivor : public Component {
        void onCreated() override {
            journal.push_back("survivor.created");
            sceneObject().surviveSceneLoads();
        }
    };
    engine.registerScene("Main", [](engine::core::Scene& scene) {
        scene.createObject("a")->addComponent<Survivor>();
        scene.createObject("b")->addComponent<Recorder>("b");
        return true;
    });
    ASSERT_TRUE(engine.loadScene("Main"));
    EXPECT_EQ(journal, (Lines{"survivor.created", "b.created", "b.enabled"}));
}

TEST_F(LifecycleTest, DestroyHooksThatDestroyPartsOfTheSameSubtreeAreSafe) {
    class TakesSiblingAlong : public Component {
    public:
        engine::core::Ref<SceneObject> sibling;
        void onDestroyed() override {
            journal.push_back("hook");
            // The Ref is tested first because the sibling may already be gone by the time this
            // hook runs.
            if (sibling) sibling->destroy();
        }
    };
    SceneObject* p = engine.activeScene().createObject("p");
    auto* c = p->createChild("c");
    c->addComponent<Recorder>("c");
    // The hook sits on the parent and points at the parent's own child, so destroying p asks for c
    // a second time in the middle of the teardown.
    p->addComponent<TakesSiblingAlong>()->sibling = c;
    journal.clear();
    p->destroy();  // outside a frame: at once; c must not be freed while p's teardown still holds it
    EXPECT_EQ(engine.activeScene().rootCount(), 0u);
    // c is disabled and destroyed once each, although two calls asked for its end.
    EXPECT_EQ(journal, (Lines{"c.disabled", "hook", "c.destroyed"}));
}

TEST_F(LifecycleTest, ObjectsDestroyedTogetherGoOnceEachAndTheRestKeepTheirOrder) {
    class Destroyer : public Component {
    public:
        std::vector<SceneObject*> targets;
        void everyFrame() override {
            for (SceneObject* o : targets) o->destroy();
            // The pointers dangle once this frame has ended, so a later step must not use them
            // again.
            targets.clear();
        }
    };
    auto* destroyer = engine.activeScene().createObject("destroyer")->addComponent<Destroyer>();
    SceneObject* p = engine.activeScene().createObject("p");
    p->addComponent<Recorder>("p");
    SceneObject* c = p->createChild("c");
    c->addComponent<Recorder>("c");
    SceneObject* row = engine.activeScene().createObject("row");
    std::vector<SceneObject*> cells;
    for (const char* name : {"0", "1", "2", "3", "4"}) cells.push_back(row->createChild(name));
    // Runs with no targets yet, so the first-frame lines are written and cleared before the frame
    // that destroys.
    engine.step();
    journal.clear();
    // The child before its parent, and every other cell of the row.
    destroyer->targets = {c, p, cells[1], cells[3]};
    engine.step();

    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.destroyed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "p.destroyed"), 1);
    // The destroyer and the row are left, so the row moves up from index 2 to index 1 when p goes.
    // Taking cells 1 and 3 out of five leaves 0, 2 and 4 in their old order.
    ASSERT_EQ(engine.activeScene().rootCount(), 2u);
    EXPECT_EQ(engine.activeScene().root(1), row);
    ASSERT_EQ(row->childCount(), 3u);
    EXPECT_EQ(row->child(0)->name(), "0");
    EXPECT_EQ(row->child(1)->name(), "2");
    EXPECT_EQ(row->child(2)->name(), "4");
}

// The surviving object writes no line at all during the load: it is neither disabled nor created
// again. The load is asked for outside a frame, so the scenes have changed places by the time
// loadScene returns.
TEST_F(LifecycleTest, SceneLoadKeepsObjectsMarkedToSurvive) {
    engine.registerScene("Next", [](engine::core::Scene& s) {
        s.createObject("fresh");
        return true;
    });
    SceneObject* keep = engine.activeScene().createObject("keep");
    keep->addComponent<Recorder>("keep");
    keep->surviveSceneLoads();
    engine.activeScene().createObject("gone")->addComponent<Recorder>("gone");
    journal.clear();
    engine.loadScene("Next");
    EXPECT_EQ(journal, (Lines{"gone.disabled", "gone.destroyed"}));
    EXPECT_NE(engine.findPath("keep"), nullptr);
    EXPECT_NE(engine.findPath("fresh"), nullptr);
    EXPECT_EQ(engine.findPath("gone"), nullptr);
}

TEST_F(LifecycleTest, LoadRequestedInsideAFrameHappensAtItsEnd) {
    engine.registerScene("Next", [](engine::core::Scene& s) {
        s.createObject("fresh");
        return true;
    });
    class Loader : public Component {
        void everyFrame() override {
            engine()->loadScene("Next");
            // Looks for the new scene's object straight after the request; finding it would mean
            // that the old scene was replaced while its own hook was running.
            journal.push_back(engine()->findPath("fresh") ? "loaded early" : "not yet");
        }
    };
    engine.activeScene().createObject("old")->addComponent<Loader>();
    engine.step();
    EXPECT_EQ(journal, (Lines{"not yet"}));
    EXPECT_NE(engine.findPath("fresh"), nullptr);
    EXPECT_EQ(engine.findPath("old"), nullptr);
}

// Nothing allows activation beforehand, so a background load is held by default. Its progress
// reaches 1 while isDone stays false, so a waiter has to look at isDone and not at the progress.
TEST_F(LifecycleTest, BackgroundLoadWaitsForActivation) {
    engine.registerScene("Main", [](engine::core::Scene& s) {
        s.createObject("m")->addComponent<Recorder>("m");
        return true;
    });
    auto load = engine.loadSceneInBackground("Main");
    for (int i = 0; i < 5; ++i) engine.step();
    EXPECT_FALSE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_TRUE(journal.empty()) << "nothing of a held scene runs";
    load->setAllowActivation(true);
    engine.step();
    EXPECT_TRUE(load->isDone());
    // The step that activates the scene only creates and enables its objects; their first-frame
    // hooks are not part of it.
    EXPECT_EQ(journal, (Lines{"m.created", "m.enabled"}));
}

TEST_F(LifecycleTest, UnknownSceneIsAnErrorNotACrash) {
    EXPECT_FALSE(engine.loadScene("Nope"));
    auto load = engine.loadSceneInBackground("Nope");
    // The caller gets a load object even for an unknown name, and it is done from the start
    // without a single step.
    EXPECT_TRUE(load->isDone()) << "a waiter must not hang on a load that cannot happen";
}

}  // namespace
