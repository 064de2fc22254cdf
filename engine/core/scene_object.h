#pragma once
// A scene object: a named node with a transform, ordered children and components.
// Objects are owned by their parent (roots by their scene); destruction is deferred to the end of
// the frame, and every Ref to a destroyed object or component answers null afterwards.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine::core {

class Engine;
class Scene;

class SceneObject : public LiveObject {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Scene* scene() const { return scene_; }
    Engine* engine() const;

    // --- hierarchy ---
    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t index) const;
    SceneObject* createChild(std::string name);
    // Moves this object under `newParent` (null: a root of its scene), as the last child. The local
    // transform is kept unless `keepWorldPosition` is set.
    void setParent(SceneObject* newParent, bool keepWorldPosition = false);
    // Moves a subtree into another scene as a root (building in a staging scene, then moving in,
    // runs the components' creation only once the whole subtree is in place).
    void moveToScene(Scene& scene);
    bool isDescendantOf(const SceneObject& ancestor) const;
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    void moveToFirst() { setSiblingIndex(0); }
    void moveToLast();
    // A direct child by name.
    SceneObject* findChild(std::string_view name) const;
    // A descendant by "a/b/c" path of direct child names, inactive objects included.
    SceneObject* findPath(std::string_view path) const;
    // The first descendant (depth first, in order) with this name.
    SceneObject* findDescendant(std::string_view name) const;
    // Names from the root down, joined by "/".
    std::string path() const;

    // --- activity ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- transform ---
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localRotation() const { return localRotation_; }  // Euler angles in degrees
    void setLocalRotation(Vec3 euler) { localRotation_ = euler; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Matrix4 localMatrix() const;
    Matrix4 localToWorld() const;
    Matrix4 worldToLocal() const { return localToWorld().inverse(); }
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    // Sum of the Z rotations along the parent chain (the 2D rotation seen on screen).
    float worldRotationZ() const;

    // --- components ---
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attachComponent(std::move(owned));
        return raw;
    }
    Component* attachComponent(std::unique_ptr<Component> component);
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = as<T>(c.get()); t && !c->isDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = as<T>(c.get()); t && !c->isDestroyPending()) out.push_back(t);
        return out;
    }
    // Calls visit(T&) for each component of type T, in order, without collecting them first (the
    // frame's layout, hit tests and drawing run it on every object, so it must not allocate).
    template <class T, class F>
    void forEachComponent(F&& visit) const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (auto* t = as<T>(components_[i].get()); t && !components_[i]->isDestroyPending()) visit(*t);
    }
    // This object first, then descendants depth first.
    template <class T>
    T* findComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = getComponent<T>()) return own;
        for (const auto& c : children_)
            if (T* found = c->findComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    // Callers that want only active objects start at an object active in the hierarchy.
    template <class T>
    void collectComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf_) return;
        for (const auto& c : components_)
            if (auto* t = as<T>(c.get()); t && !c->isDestroyPending()) out.push_back(t);
        for (const auto& c : children_) c->collectComponentsInChildren<T>(out, includeInactive);
    }
    size_t componentCount() const { return components_.size(); }
    Component* componentAt(size_t index) const { return components_[index].get(); }

    // --- life ---
    // Deferred to the end of the frame (at once when no frame is running).
    void destroy();
    bool isDestroyPending() const { return destroyPending_; }
    // Moves this object's root into the engine's scene that survives scene loads.
    void surviveSceneLoads();

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class ObjectCopier;

    template <class T>
    static T* as(Component* c) {
        if constexpr (std::is_same_v<T, Component>)
            return c;
        else if constexpr (IndexedKind<T>::indexed)
            return c->isKind<T>() ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    SceneObject(std::string name, Scene* scene, SceneObject* parent);

    std::string name_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool tornDown_ = false;  // its destroy hooks ran; freed at the end of the destroy pass
    Vec3 localPosition_{};
    Vec3 localRotation_{};
    Vec3 localScale_{1, 1, 1};

    std::vector<std::unique_ptr<SceneObject>>& siblings();
    std::unique_ptr<SceneObject> detach();
    void moveTo(Scene& targetScene, SceneObject* newParent, bool keepWorldPosition);
    void setSceneRecursive(Scene* scene);
    bool isLive() const;
    bool hasTornDownAncestor() const;
    // Runs onCreated/onEnabled or onDisabled on the subtree after its activity changed.
    void propagateActivation(bool nowActive);
};

}  // namespace engine::core
