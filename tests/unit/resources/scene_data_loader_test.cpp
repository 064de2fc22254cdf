/*
 * Builds scenes and templates from JSON and checks the resulting objects, component fields,
 * references and wired calls. A probe component, registered once with the global component types,
 * has a field of each kind under test and notes in a shared list what it saw when it was created.
 * The fixture writes template files to a temporary root and clears that list before each test.
 * Each test then makes a store over the root and a loader over the store, builds into the engine's
 * scene and inspects the result, or counts the error lines for bad data.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/resources/scene_data_loader.h"

using namespace engine::core;
using engine::resources::ResourceStore;
using engine::resources::SceneDataLoader;
using nlohmann::json;

namespace {

enum class Mood { Calm, Angry };
// A field type of the test's own, which shows that method calls can be wired into a type through
// its codec.
struct CallList {
    std::vector<std::function<void()>> calls;
};
}  // namespace

// Turns a JSON array into calls, one per entry in the same order. An empty array is valid and
// leaves the list empty.
template <>
struct engine::core::FieldCodec<CallList> {
    static bool read(CallList& out, const nlohmann::json& v, const FieldReadContext& ctx) {
        if (!v.is_array()) return false;
        for (const auto& entry : v) {
            auto call = ctx.resolveMethodCall(entry);
            // One entry that cannot be resolved fails the whole field; calls from the entries
            // before it are already in `out` and stay there.
            if (!call) return false;
            out.calls.push_back(std::move(call));
        }
        return true;
    }
};

// The names must stand in the order of the enumerators: Calm is 0 and Angry is 1. A new mood needs
// a name here and a new `last`.
template <>
struct engine::core::EnumNames<Mood> {
    static constexpr bool known = true;
    static constexpr auto last = Mood::Angry;
    static constexpr std::array<std::string_view, 2> names() { return {"Calm", "Angry"}; }
};

namespace {

// Filled by Probe::onCreated in the order of creation; it is shared by all tests, so SetUp empties
// it.
std::vector<std::string> created;

struct Probe : Component {
    int count = 0;
    float speed = 0;
    std::string label;
    bool flag = false;
    Mood mood = Mood::Calm;
    Colour tint;
    Vec3 offset;
    Ref<SceneObject> target;
    // A reference to a component, where `target` refers to an object; in JSON both are written as
    // an object path.
    Ref<Probe> peer;
    std::vector<int> numbers;
    // Not registered as a field, so it counts calls of Poke and cannot be set from JSON.
    int pokes = 0;
    void Poke() { ++pokes; }
    CallList onPoke;
    // Notes the object's name, its target and its label as they are at this moment, so an entry
    // such as "MainUI:target=playBtn:main" proves that the fields were filled before creation.
    // With no target and no label, it is just "Other:".
    void onCreated() override {
        created.push_back(objectName() + (target ? ":target=" + target->name() : "") + ":" + label);
    }
};

class SceneDataLoaderTest : public ::testing::Test {
protected:
    // The component types are global and outlive each test, so registration happens once for the
    // suite and not in SetUp.
    static void SetUpTestSuite() {
        ComponentTypes::global()
            .add<Probe>("Probe")
            .field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("flag", &Probe::flag)
            .field("mood", &Probe::mood)
            .field("tint", &Probe::tint)
            .field("offset", &Probe::offset)
            .field("target", &Probe::target)
            .field("peer", &Probe::peer)
            .field("numbers", &Probe::numbers)
            .field("onPoke", &Probe::onPoke)
            .method("Poke", &Probe::Poke);
    }
    void SetUp() override {
        created.clear();
        // The process id keeps test programs that run side by side out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("scene_data_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "UI/Item");
        // The reference starts with the template's own root name, and the object it points to is
        // an inactive child.
        write("UI/Item/Cell.json", R"({"root": {"name": "Cell", "components": [{"type": "Probe",
            "fields": {"label": "cell", "target": {"ref": "Cell/Text"}}}],
            "children": [{"name": "Text", "active": false}]}})");
        // Cut off after the key, so it exists but does not parse.
        write("Bad.json", R"({"root": )");
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The stream does not create folders, so the parent must exist; the file is closed when the
    // statement ends.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }

    std::filesystem::path root;
    Engine engine;
};

TEST_F(SceneDataLoaderTest, BuildsObjectsComponentsAndFieldsBeforeCreation) {
    ResourceStore store(root);
    SceneDataLoader loader(store);
    // MainUI refers to its child playBtn and to Other, which both come later in the document, so
    // references can be resolved only once all the objects exist.
    json doc = json::parse(R"({"roots": [
      {"name": "UI", "position": [1, 2, 3], "scale": [2, 2, 2], "children": [
        {"name": "MainUI", "components": [{"type": "Probe", "fields": {
            "count": 3, "speed": 1.5, "label": "main", "flag": true, "mood": "Angry", "tint": "#FF000080",
            "offset": [4, 5, 6], "target": {"ref": "UI/MainUI/playBtn"}, "peer": {"ref": "Other"},
            "numbers": [1, 2, 3]}}],
         "children": [{"name": "playBtn", "active": false}]}]},
      {"name": "Other", "components": [{"type": "Probe", "enabled": false}]}]})");
    // The builder holds references to `loader` and `doc`, which must therefore live until
    // loadScene has returned.
    engine.registerScene("Main", [&](Scene& s) { return loader.buildSceneFromJson(s, doc, "Main"); });
    ASSERT_TRUE(engine.loadScene("Main"));
    SceneObject* ui = engine.findPath("UI");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->localPosition(), (Vec3{1, 2, 3}));
    auto* p = engine.findPath("UI/MainUI")->getComponent<Probe>();
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->mood, Mood::Angry);
    // The last two digits of "#FF000080" are the alpha: 0x80 is 128, or about 0.502 of full.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->offset, (Vec3{4, 5, 6}));
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->peer.get(), engine.findPath("Other")->getComponent<Probe>());
    // Being disabled does not keep Other from being created: its entry is in the list below.
    EXPECT_FALSE(p->peer->enabled());
    // onCreated already saw the resolved reference.
    EXPECT_EQ(created, (std::vector<std::string>{"MainUI:target=playBtn:main", "Other:"}));
}

TEST_F(SceneDataLoaderTest, TemplatesInstantiateWithInnerReferencesAndCreationAfterBuild) {
    ResourceStore store(root);
    SceneDataLoader loader(store);
    SceneObject* grid = engine.activeScene().createObject("Grid");
    SceneObject* a = loader.instantiate("UI/Item/Cell", engine.activeScene(), grid);
    SceneObject* b = loader.instantiate("UI/Item/Cell", engine.activeScene(), grid);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(grid->childCount(), 2u);
    // Both copies are called Cell under the same parent, so a path from the scene could not tell
    // them apart; each must hold its own Text.
    EXPECT_EQ(a->getComponent<Probe>()->target.get(), a->findChild("Text"));
    EXPECT_EQ(b->getComponent<Probe>()->target.get(), b->findChild("Text"));
    // Each entry has both the target's name and the label, so creation came after the copy was
    // complete.
    EXPECT_EQ(created, (std::vector<std::string>{"Cell:target=Text:cell", "Cell:target=Text:cell"}));
}

TEST_F(SceneDataLoaderTest, NestedTemplateTakesTheOuterNameAndChildren) {
    ResourceStore store(root);
    SceneDataLoader loader(store);
    // The template's own reference says "Cell/Text", yet here its root is renamed to "first"; the
    // reference must still resolve.
    json doc = json::parse(R"({"root": {"name": "Panel", "children": [
        {"template": "UI/Item/Cell", "name": "first", "position": [0, 10, 0], "children": [{"name": "extra"}]}]}})");
    SceneObject* panel = loader.instantiateFromJson(doc, "Panel", engine.activeScene());
    ASSERT_NE(panel, nullptr);
    SceneObject* first = panel->findChild("first");
    ASSERT_NE(first, nullptr);
    // The outer entry's children join those of the template and do not replace them.
    EXPECT_NE(first->findChild("Text"), nullptr);
    EXPECT_NE(first->findChild("extra"), nullptr);
    EXPECT_EQ(first->getComponent<Probe>()->target.get(), first->findChild("Text"))
        << "references inside a template resolve from the template's root";
    EXPECT_EQ(first->localPosition().y, 10);
}

TEST_F(SceneDataLoaderTest, WiredMethodCallsReachTheirTargetAndAreSafeAfterItGoes) {
    ResourceStore store(root);
    SceneDataLoader loader(store);
    // The call is declared on P but aims at its child B, which comes later in the document.
    json doc = json::parse(R"({"root": {"name": "P", "components": [{"type": "Probe", "fields": {
        "onPoke": [{"target": "P/B", "component": "Probe", "method": "Poke"}]}}],
        "children": [{"name": "B", "components": [{"type": "Probe"}]}]}})");
    SceneObject* p = loader.instantiateFromJson(doc, "P", engine.activeScene());
    ASSERT_NE(p, nullptr);
    // The list belongs to P's probe, so it stays valid when B alone is destroyed below.
    auto& calls = p->getComponent<Probe>()->onPoke.calls;
    ASSERT_EQ(calls.size(), 1u);
    calls[0]();
    EXPECT_EQ(p->findChild("B")->getComponent<Probe>()->pokes, 1);
    p->findChild("B")->destroy();
    calls[0]();  // the target is gone: nothing happens
}

TEST_F(SceneDataLoaderTest, BadDataIsOneErrorLineEachAndNeverACrash) {
    // A template that contains itself twice. Expanding it would double the objects at every level
    // without end; instead each of the two entries gives one error and the root is still made.
    write("UI/Item/Twice.json", R"({"root": {"name": "Twice", "children": [
        {"template": "UI/Item/Twice"}, {"template": "UI/Item/Twice"}]}})");
    write("UI/Item/Unnamed.json", R"({"root": {"name": 5}})");
    ResourceStore store(root);
    SceneDataLoader loader(store);
    // `yields` says whether an object comes back in spite of the fault, and `errors` how many
    // error lines are expected.
    struct Case {
        const char* document;
        bool yields;
        size_t errors;
    };
    // A bad component, field, position or name costs only that part, and the object is still
    // returned. Without a usable root or its template there is nothing to build, so the result is
    // null.
    const Case cases[] = {
        {R"({"root": {"name": "X", "components": [{"type": "Nope"}]}})", true, 1},
        {R"({"root": {"name": "X", "components": [{"type": "Probe", "fields": {"nope": 1}}]}})", true, 1},
        {R"({"root": {"name": "X", "components": [{"type": "Probe", "fields": {"count": "three"}}]}})", true,
         1},
        {R"({"root": {"name": "X", "components": [{"type": "Probe", "fields": {"target": {"ref": "X/missing"}}}]}})",
         true, 1},
        {R"({"root": {"name": "X", "position": [1, 2]}})", true, 1},
        {R"({"root": {"template": "UI/Item/Missing"}})", false, 2},
        {R"({"nothing": 1})", false, 1},
        {R"({"root": 5})", false, 1},
        {R"({"root": {"name": 7}})", true, 1},
        {R"({"root": {"template": "UI/Item/Unnamed"}})", true, 1},
        {R"({"root": {"template": "UI/Item/Twice"}})", true, 2},
        {R"({"root": {"name": "X", "components": [{"type": "Probe", "fields": {"onPoke": [
            {"target": "X", "method": "Poke", "component": 5}]}}]}})",
         true, 2},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the errors of one do not count towards the next.
        engine::log::Capture capture;
        SceneObject* o = loader.instantiateFromJson(json::parse(c.document), "Case", engine.activeScene());
        EXPECT_EQ(o != nullptr, c.yields) << c.document;
        EXPECT_EQ(capture.errors().size(), c.errors) << c.document;
    }
    // One template has no file and the other does not parse; each must give null and one line, two
    // in all.
    engine::log::Capture capture;
    EXPECT_EQ(loader.instantiate("Missing/Template", engine.activeScene()), nullptr);
    EXPECT_EQ(loader.instantiate("Bad", engine.activeScene()), nullptr);
    EXPECT_EQ(capture.errors().size(), 2u);
}

// A field nested 50,000 deep (a 100 KB file) is refused by the reader with one line; a large bad value
// is quoted as a short prefix.
TEST_F(SceneDataLoaderTest, DeepOrHugeValuesAreOneShortErrorLine) {
    // The brackets are balanced, so the text is well formed and its depth is the one reason to
    // refuse it.
    const std::string deep(50000, '[');
    write("Deep.json", R"({"root": {"name": "X", "components": [{"type": "Probe", "fields": {"numbers": )" +
                           deep + std::string(50000, ']') + "}}]}}");
    write("Huge.json", R"({"root": {"name": "X", "components": [{"type": "Probe", "fields": {"count": ")" +
                           std::string(100000, 'x') + "\"}}]}}");
    ResourceStore store(root);
    SceneDataLoader loader(store);
    // One capture spans both loads, so the second template's error is at index 1.
    engine::log::Capture capture;
    EXPECT_EQ(loader.instantiate("Deep", engine.activeScene()), nullptr);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find("nests deeper than 256 levels"), std::string::npos)
        << capture.errors()[0];
    // Here only the field is wrong, text where a whole number belongs, so the object is still
    // made, unlike with Deep.
    EXPECT_NE(loader.instantiate("Huge", engine.activeScene()), nullptr);
    ASSERT_EQ(capture.errors().size(), 2u);
    // The bad value has 100,000 characters, so a line under 300 cannot hold all of it.
    EXPECT_LT(capture.errors()[1].size(), 300u);
}

}  // namespace
