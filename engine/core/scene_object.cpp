/*
 * Keeps a tree of named nodes consistent while nodes are moved, switched on or off, given
 * components and destroyed. A node is owned by one list, its parent's children_ or its scene's
 * roots_; siblings() picks which, and detach() lifts the node out for the caller to place
 * elsewhere. setActive() and moveTo() compare activity before and after the change and let
 * propagateActivation() run component hooks down the subtree only when it differs. World
 * transforms are not cached but multiplied up the parent chain on each call.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"

namespace engine::core {

SceneObject::SceneObject(std::string name, Scene* scene, SceneObject* parent)
    : name_(std::move(name)), scene_(scene), parent_(parent) {}

// Members would otherwise be destroyed in reverse order of declaration, components_ before
// children_; the explicit clears are what put the children first.
SceneObject::~SceneObject() {
    endLife();
    // Children first, then own components, so a component's teardown still sees its object.
    children_.clear();
    components_.clear();
}

Engine* SceneObject::engine() const {
    return scene_ ? scene_->engine() : nullptr;
}

bool SceneObject::isLive() const {
    return scene_ && scene_->isStarted();
}

SceneObject* SceneObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::createChild(std::string name) {
    children_.push_back(std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene_, this)));
    return children_.back().get();
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::siblings() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// Finds the node through siblings(), which reads parent_ and scene_, so call it before changing
// either. The pointer is moved out before its slot is erased, as erasing first would delete the
// node.
std::unique_ptr<SceneObject> SceneObject::detach() {
    auto& list = siblings();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

// Each node stores its own scene pointer, so a change of scene has to rewrite the whole subtree.
void SceneObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

bool SceneObject::hasTornDownAncestor() const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p->tornDown_) return true;
    return false;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    // A cycle would leave the loops that climb parent_ without an end.
    if (newParent == this || (newParent && newParent->isDescendantOf(*this))) {
        log::error("cannot move scene object \"" + name_ + "\" under itself");
        return;
    }
    moveTo(newParent ? *newParent->scene_ : *scene_, newParent, keepWorldPosition);
}

void SceneObject::moveToScene(Scene& scene) {
    // A root of this scene keeps its place, while a child in the same scene goes on and becomes a
    // root.
    if (!parent_ && scene_ == &scene) return;
    moveTo(scene, nullptr, false);
}

void SceneObject::moveTo(Scene& targetScene, SceneObject* newParent, bool keepWorldPosition) {
    // Activity and world matrix are taken first, because both are read through the parent_ and
    // scene_ replaced below.
    const bool wasRunning = isLive() && activeInHierarchy();
    const Matrix4 world = localToWorld();
    std::unique_ptr<SceneObject> owned = detach();
    parent_ = newParent;
    if (&targetScene != scene_) setSceneRecursive(&targetScene);
    if (newParent)
        newParent->children_.push_back(std::move(owned));
    else
        targetScene.roots_.push_back(std::move(owned));
    if (keepWorldPosition) {
        // Only the translation, column 3, is taken over; local rotation and scale stay as they
        // were. Under an unrotated, unscaled parent at x = 10, an object at world x = 12 gets
        // local x = 2.
        Matrix4 local = (newParent ? newParent->worldToLocal() : Matrix4{}) * world;
        localPosition_ = {local.at(0, 3), local.at(1, 3), local.at(2, 3)};
    }
    // Moving into a running scene creates and enables; moving under an inactive parent disables.
    const bool nowRunning = isLive() && activeInHierarchy();
    if (wasRunning != nowRunning) propagateActivation(nowRunning);
}

size_t SceneObject::siblingIndex() const {
    const auto& list = const_cast<SceneObject*>(this)->siblings();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// The index is the final position, counted after removal, and is clamped to the last slot. Moving
// A to 2 in [A, B, C, D] erases it to [B, C, D], then inserts it to give [B, C, A, D].
void SceneObject::setSiblingIndex(size_t index) {
    auto& list = siblings();
    size_t from = siblingIndex();
    index = std::min(index, list.size() - 1);
    if (from == index) return;
    auto owned = std::move(list[from]);
    list.erase(list.begin() + static_cast<long>(from));
    list.insert(list.begin() + static_cast<long>(index), std::move(owned));
}

void SceneObject::moveToLast() {
    setSiblingIndex(siblings().size() - 1);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name && !c->destroyPending_) return c.get();
    return nullptr;
}

// Empty parts are skipped, so "a//b" and "a/b/" both lead to b under a, and an empty path answers
// this object. A part that is not found ends the walk with null.
SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) at = at->findChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::findDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name && !c->destroyPending_) return c.get();
        if (SceneObject* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Under an inactive ancestor the flag changes but the activity in the hierarchy stays false, so no
// hooks run until that ancestor is switched on.
void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (isLive() && wasActive != activeInHierarchy()) propagateActivation(!wasActive);
}

void SceneObject::propagateActivation(bool nowActive) {
    // Index loops: hooks may add components or children while this runs.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending_) continue;
        if (nowActive) {
            c->runCreated();
            // Activity is read again because runCreated() may have switched this object off.
            if (c->enabled_ && activeInHierarchy()) c->runEnabled();
        } else {
            c->runDisabled();
        }
    }
    // Children that are inactive themselves saw no change.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->propagateActivation(nowActive);
}

Matrix4 SceneObject::localMatrix() const {
    return Matrix4::fromTransform(localPosition_, localRotation_, localScale_);
}

// The parent's matrix stands on the left, so a point goes through this node's transform first and
// then through each ancestor's up to the root.
Matrix4 SceneObject::localToWorld() const {
    return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
}

Vec3 SceneObject::worldPosition() const {
    return localToWorld().transformPoint({});
}

void SceneObject::setWorldPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->worldToLocal().transformPoint(p) : p;
}

// The sum is not wrapped: 20 degrees under a parent at 350 gives 370.
float SceneObject::worldRotationZ() const {
    float z = 0;
    for (const SceneObject* o = this; o; o = o->parent_) z += o->localRotation_.z;
    return z;
}

// The back pointer is set and the list takes ownership before any hook runs, so a hook already
// finds the component in place. On an object that is not running, no hooks run here; they wait for
// propagateActivation().
Component* SceneObject::attachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    if (isLive() && activeInHierarchy()) {
        raw->runCreated();
        if (raw->enabled_ && activeInHierarchy() && !raw->destroyPending_) raw->runEnabled();
    }
    return raw;
}

// The flag goes up before the engine is told, so repeated calls queue the object once and name
// lookups skip it from now on.
void SceneObject::destroy() {
    if (destroyPending_) return;
    destroyPending_ = true;
    if (Engine* e = engine()) e->deferDestroy(*this);
}

void SceneObject::surviveSceneLoads() {
    Engine* e = engine();
    if (!e) return;
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    Scene& target = e->survivingScene();
    if (root->scene_ == &target) return;
    // detach() looks in the old scene's roots, so it has to come before the scene pointers change.
    auto owned = root->detach();
    root->setSceneRecursive(&target);
    target.adoptRoot(std::move(owned));
}

}  // namespace engine::core
