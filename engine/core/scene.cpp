#include "engine/core/scene.h"

#include "engine/core/ref.h"

namespace engine::core {

Scene::Scene(std::string name, Engine* engine) : name_(std::move(name)), engine_(engine) {}

Scene::~Scene() {
    roots_.clear();
}

SceneObject* Scene::createObject(std::string name) {
    roots_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), this, nullptr)));
    return roots_.back().get();
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

SceneObject* Scene::findPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != first || r->isDestroyPending()) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* found = r->findPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

SceneObject* Scene::findObject(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->name() == name && !r->isDestroyPending()) return r.get();
        if (SceneObject* found = r->findDescendant(name)) return found;
    }
    return nullptr;
}

void Scene::start() {
    if (started_) return;
    started_ = true;
    // Creation first for the whole scene, so every onCreated runs before any beforeFirstFrame. The
    // roots are taken first: a component may move its root to the surviving scene as it is created.
    std::vector<Ref<SceneObject>> roots;
    for (const auto& r : roots_) roots.emplace_back(r.get());
    for (const Ref<SceneObject>& root : roots)
        if (SceneObject* r = root.get(); r && r->activeSelf()) r->propagateActivation(true);
}

}  // namespace engine::core
