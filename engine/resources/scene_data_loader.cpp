/*
 * Builds object trees from JSON scenes and templates in two passes. TreeBuilder::build creates the
 * objects, sets names and transforms, attaches components and queues their "fields" in pending_;
 * after setRoots, readFields applies the queue, so a reference may name an object that comes later
 * in the document. Bad entries are logged and skipped while the rest goes on. The queue points
 * into the JSON documents, so these must outlive the second pass; SceneDataLoader keeps loaded
 * ones in cache_ until the outermost Building ends.
 */
#include "engine/resources/scene_data_loader.h"

#include <algorithm>
#include <vector>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace engine::resources {
namespace {

using core::Component;
using core::ComponentTypes;
using core::SceneObject;
using nlohmann::json;

// References inside a template name objects from the template's own root, whatever the copy is called.
struct RefScope {
    SceneObject* root = nullptr;  // null: the document's roots
    std::string rootName;
};

// The entry's "name" when it is a text; scene data that names an object with something else is
// reported where the name is read.
std::string nameOf(const json& entry) {
    const auto n = entry.find("name");
    return n != entry.end() && n->is_string() ? n->get<std::string>() : std::string("GameObject");
}

// One component's fields, waiting for the second pass. The pointers own nothing. The scope is a
// copy because scope_ moves on as the build enters and leaves templates, and objectPath is the
// path at the time of attaching, kept for error lines.
struct PendingFields {
    Component* component;
    const core::ComponentType* type;
    const json* fields;
    std::string objectPath;
    RefScope scope;
};

class TreeBuilder : public core::FieldReadContext {
public:
    // The document's own name starts the expanding_ list, so a template that names the document
    // being built is caught at the first step.
    TreeBuilder(std::string documentName, std::function<const json*(std::string_view)> templates)
        : documentName_(std::move(documentName)),
          templates_(std::move(templates)),
          expanding_{documentName_} {}

    // Builds `entry` as a root of `scene` (or under `parent`); answers null when the entry is unusable.
    SceneObject* build(const json& entry, core::Scene& scene, SceneObject* parent, int depth = 0) {
        if (!entry.is_object()) {
            fail("an object entry is not a JSON object");
            return nullptr;
        }
        // Both children and template steps add one to depth. Roots are at 0, so depth 64 is still
        // built and 65 is refused.
        if (depth > 64) {
            fail("objects nest too deep (a template that contains itself?)");
            return nullptr;
        }
        SceneObject* object = nullptr;
        if (auto t = entry.find("template"); t != entry.end()) {
            if (!t->is_string()) {
                fail("\"template\" is not a text");
                return nullptr;
            }
            const std::string templateName = t->get<std::string>();
            // The depth limit alone would let two copies of a template inside itself double per level.
            if (std::find(expanding_.begin(), expanding_.end(), templateName) != expanding_.end()) {
                fail("template \"" + templateName + "\" contains itself");
                return nullptr;
            }
            // Points into a document owned by the loader's cache, which has to keep it in place
            // while further templates are loaded below.
            const json* doc = templates_(templateName);
            if (!doc || !doc->contains("root") || !(*doc)["root"].is_object()) {
                fail("template \"" + templateName + "\" is missing or has no root");
                return nullptr;
            }
            const json& templateRoot = (*doc)["root"];
            // Only the template's own content is built under the new scope. The outer one is put
            // back before the entry's own components and children are read below, so their
            // references are resolved where the entry was written, not inside the copy.
            RefScope outer = scope_;
            scope_ = {nullptr, nameOf(templateRoot)};
            scopeStart_ = true;
            // Pushed and popped around the nested build, so the list holds just the templates now
            // open. The same template used twice side by side is allowed; only one inside itself
            // is refused.
            expanding_.push_back(templateName);
            object = build(templateRoot, scene, parent, depth + 1);
            expanding_.pop_back();
            scope_ = outer;
            if (!object) return nullptr;
        } else {
            const std::string name = nameOf(entry);
            object = parent ? parent->createChild(name) : scene.createObject(name);
            // The first object created after entering a template becomes the root of the current
            // scope. Clearing the flag keeps its children from taking that place.
            if (scopeStart_) {
                scope_.root = object;
                scopeStart_ = false;
            }
        }
        // From here on a template copy and a plain object are treated alike. For a copy, the
        // entry's name, active state and transform replace the template's, while its components
        // and children are added to those already there. A bad value is logged and leaves what was
        // set before.
        if (auto n = entry.find("name"); n != entry.end()) {
            if (n->is_string())
                object->setName(n->get<std::string>());
            else
                fail("\"name\" of " + object->path() + " is not a text");
        }
        if (auto a = entry.find("active"); a != entry.end()) {
            if (a->is_boolean())
                object->setActive(a->get<bool>());
            else
                fail("\"active\" of " + object->path() + " is not true or false");
        }
        // One variable serves all three reads. It is used only when readVec answers true, so a
        // value left from an earlier read is not applied.
        core::Vec3 v;
        if (readVec(entry, "position", object, v)) object->setLocalPosition(v);
        if (readVec(entry, "rotation", object, v)) object->setLocalRotation(v);
        if (readVec(entry, "scale", object, v)) object->setLocalScale(v);
        if (auto cs = entry.find("components"); cs != entry.end()) {
            if (!cs->is_array())
                fail("\"components\" of " + object->path() + " is not a list");
            else
                for (const json& c : *cs) addComponent(*object, c);
        }
        if (auto ch = entry.find("children"); ch != entry.end()) {
            if (!ch->is_array())
                fail("\"children\" of " + object->path() + " is not a list");
            else
                for (const json& c : *ch) build(c, scene, object, depth + 1);
        }
        return object;
    }

    // Must come before readFields: paths outside a template scope are looked up among these roots.
    void setRoots(std::vector<SceneObject*> roots) { roots_ = std::move(roots); }

    // The second pass. Each field's read function gets this builder as its context and may call
    // back into resolveObject, componentByTypeName or resolveMethodCall.
    void readFields() {
        for (const PendingFields& p : pending_) {
            // findPath has no scope argument and reads current_, so this has to be set before the
            // component's fields are read.
            current_ = p.scope;
            // nlohmann::json keeps object keys sorted, so fields are applied in key order, not in
            // the order written in the document.
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                const core::ComponentField* field = p.type->field(it.key());
                if (!field) {
                    fail(p.type->name + " has no field \"" + it.key() + "\" (on " + p.objectPath + ")");
                    continue;
                }
                if (!field->read) {
                    fail("field " + p.type->name + "." + it.key() + " cannot be set from scene data");
                    continue;
                }
                if (!field->read(*p.component, it.value(), *this))
                    fail("bad value for " + p.type->name + "." + it.key() + " on " + p.objectPath + ": " +
                         core::quoteValue(it.value()));
            }
        }
    }

    bool failed() const { return failures_ > 0; }

    // Answers null without an error line, both for a value that is not {"ref": "path"} and for a
    // path that leads nowhere.
    SceneObject* resolveObject(const json& value) const override {
        if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) return nullptr;
        return findPath(value["ref"].get<std::string>());
    }

    Component* componentByTypeName(const SceneObject& object, std::string_view typeName) const override {
        const core::ComponentType* type = ComponentTypes::global().find(typeName);
        if (!type) return nullptr;
        for (size_t i = 0; i < object.componentCount(); ++i) {
            Component* c = object.componentAt(i);
            // Compares the exact runtime type, so a component of a derived class is not found
            // under its base's name.
            if (std::type_index(typeid(*c)) == type->type) return c;
        }
        return nullptr;
    }

    // Finds the target object, then the component to call. Without "component", the first one by
    // index whose registered type has the method is taken; with it, only a component of that type
    // name is considered. Each failure logs a line and answers an empty call.
    core::WiredCall resolveMethodCall(const json& value) const override {
        if (!value.is_object() || !value.contains("target") || !value.contains("method") ||
            !value["target"].is_string() || !value["method"].is_string()) {
            fail("a wired call needs \"target\" and \"method\": " + core::quoteValue(value));
            return {};
        }
        SceneObject* target = findPath(value["target"].get<std::string>());
        if (!target) {
            fail("wired call target \"" + value["target"].get<std::string>() + "\" not found");
            return {};
        }
        const std::string method = value["method"].get<std::string>();
        const auto component = value.find("component");
        if (component != value.end() && !component->is_string()) {
            fail("\"component\" of a wired call is not a text: " + core::quoteValue(value));
            return {};
        }
        const std::string typeName = component != value.end() ? component->get<std::string>() : std::string();
        for (size_t i = 0; i < target->componentCount(); ++i) {
            Component* c = target->componentAt(i);
            const core::ComponentType* type = ComponentTypes::global().find(typeid(*c));
            // A component whose class is not registered has no method table to search, so it is
            // passed over.
            if (!type || (!typeName.empty() && type->name != typeName)) continue;
            if (const core::ComponentMethod* m = type->method(method))
                return {core::Ref<Component>(c), m->invoke};
        }
        fail("no method \"" + method + "\" on " + target->path() +
             (typeName.empty() ? "" : " (" + typeName + ")"));
        return {};
    }

    // Const because the resolve methods that report through it are const, which is why failures_
    // is mutable.
    void fail(std::string_view what) const override {
        ++failures_;
        log::error("scene data " + documentName_ + ": " + std::string(what));
    }

private:
    // Must stay declared before expanding_: members are initialised in this order, and the
    // constructor fills expanding_ from it.
    std::string documentName_;
    std::function<const json*(std::string_view)> templates_;
    std::vector<PendingFields> pending_;
    std::vector<SceneObject*> roots_;
    std::vector<std::string> expanding_;  // the document and the templates being built inside it
    RefScope scope_;                      // while building
    bool scopeStart_ = false;
    RefScope current_;  // while reading fields
    mutable int failures_ = 0;

    // Splits off the first name and leaves the rest to the object: "Panel/Title/Icon" gives
    // "Panel" and "Title/Icon". Without a slash the whole path is the first name.
    SceneObject* findPath(std::string_view path) const {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        if (current_.root) {
            // Compared with the name written in the template, not the object's present one: a
            // template root "Panel" placed as "Shop" is still reached as "Panel/Title" from
            // inside.
            if (first != current_.rootName) return nullptr;
            return slash == std::string_view::npos ? current_.root
                                                   : current_.root->findPath(path.substr(slash + 1));
        }
        // Roots may share a name. One that lacks the rest of the path does not end the search, so
        // the first root where the full path exists wins.
        for (SceneObject* r : roots_) {
            if (r->name() != first) continue;
            if (slash == std::string_view::npos) return r;
            if (SceneObject* found = r->findPath(path.substr(slash + 1))) return found;
        }
        return nullptr;
    }

    // False means there is nothing to apply: silently when the key is absent, with an error line
    // when it is not three numbers.
    bool readVec(const json& entry, const char* key, SceneObject* object, core::Vec3& out) {
        auto it = entry.find(key);
        if (it == entry.end()) return false;
        // Writes three floats starting at x, so it relies on Vec3 holding its three components
        // next to each other.
        if (core::readFloats(&out.x, 3, *it)) return true;
        fail(std::string("\"") + key + "\" of " + object->path() + " is not three numbers");
        return false;
    }

    void addComponent(SceneObject& object, const json& entry) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            fail("a component of " + object.path() + " has no \"type\"");
            return;
        }
        const std::string typeName = entry["type"].get<std::string>();
        const core::ComponentType* type = ComponentTypes::global().find(typeName);
        if (!type) {
            fail("unknown component type \"" + typeName + "\" on " + object.path());
            return;
        }
        std::unique_ptr<Component> made = type->create();
        // Set before attaching, so the component already has its enabled state when the object
        // receives it.
        if (auto e = entry.find("enabled"); e != entry.end() && e->is_boolean())
            made->setEnabled(e->get<bool>());
        // Ownership passes to the object here; the plain pointer is kept for the second pass.
        Component* c = object.attachComponent(std::move(made));
        if (auto f = entry.find("fields"); f != entry.end()) {
            if (f->is_object())
                pending_.push_back({c, type, &*f, object.path(), scope_});
            else
                fail("\"fields\" of " + typeName + " on " + object.path() + " is not an object");
        }
    }
};

}  // namespace

// One build, perhaps within another (an object's creation may build a template).
class SceneDataLoader::Building {
public:
    // Counts the builds in progress. buildScene makes it 1, the buildSceneFromJson inside it 2,
    // and leaving both brings it back to 0, which empties the cache. Documents are thus shared
    // within one build and read afresh by the next.
    explicit Building(SceneDataLoader& loader) : loader_(loader) { ++loader_.builds_; }
    ~Building() {
        if (--loader_.builds_ == 0) loader_.cache_.clear();
    }
    // A copy would lower the count without having raised it and empty the cache under a running
    // build.
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

private:
    SceneDataLoader& loader_;
};

// The pointer is good only until the outermost Building ends, so callers hold one first. A failed
// load is not cached: asking again reads, and logs, again.
const json* SceneDataLoader::document(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return &it->second;
    std::optional<json> loaded = store_.loadJson(path);
    if (!loaded) return nullptr;  // the store logged why
    return &cache_.emplace(std::string(path), std::move(*loaded)).first->second;
}

bool SceneDataLoader::buildScene(core::Scene& scene, std::string_view path) {
    // Taken before document() so that the entry doc points to stays in the cache for the whole
    // call.
    const Building building(*this);
    const json* doc = document(path);
    if (!doc) return false;
    return buildSceneFromJson(scene, *doc, path);
}

bool SceneDataLoader::buildSceneFromJson(core::Scene& scene, const json& document,
                                         std::string_view documentName) {
    const Building building(*this);
    // This is the only case here that answers false. Once there is a "roots" list the result is
    // true, even if some entries were skipped or fields refused.
    if (!document.is_object() || !document.contains("roots") || !document["roots"].is_array()) {
        log::error("scene data " + std::string(documentName) + ": no \"roots\" list");
        return false;
    }
    TreeBuilder builder(std::string(documentName), [this](std::string_view p) { return this->document(p); });
    std::vector<core::SceneObject*> roots;
    for (const json& entry : document["roots"])
        if (core::SceneObject* o = builder.build(entry, scene, nullptr)) roots.push_back(o);
    builder.setRoots(roots);
    builder.readFields();
    return true;
}

core::SceneObject* SceneDataLoader::instantiate(std::string_view path, core::Scene& scene,
                                                core::SceneObject* parent) {
    const Building building(*this);
    const json* doc = document(path);
    if (!doc) return nullptr;
    return instantiateFromJson(*doc, path, scene, parent);
}

core::SceneObject* SceneDataLoader::instantiateFromJson(const json& document, std::string_view documentName,
                                                        core::Scene& scene, core::SceneObject* parent) {
    // Needed here as well, since this can be called directly with a document from elsewhere, and
    // the templates it names still go through the cache.
    const Building building(*this);
    if (!document.is_object() || !document.contains("root")) {
        log::error("template " + std::string(documentName) + ": no \"root\" object");
        return nullptr;
    }
    // Built in a staging scene that never runs, then moved in whole: creation sees a complete tree.
    core::Scene staging("staging", scene.engine());
    TreeBuilder builder(std::string(documentName), [this](std::string_view p) { return this->document(p); });
    core::SceneObject* root = builder.build(document["root"], staging, nullptr);
    if (!root) return nullptr;
    // The copy's root is the only one, so references are looked up within the template. Objects of
    // the target scene cannot be reached by "ref".
    builder.setRoots({root});
    builder.readFields();
    // The tree must leave staging before this returns, as that scene ends with the call. With a
    // parent, the parent decides where the copy goes, and scene has only supplied the engine.
    if (parent)
        root->setParent(parent);
    else
        root->moveToScene(scene);
    return root;
}

}  // namespace engine::resources
