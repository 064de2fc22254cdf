#pragma once
// A scene: an ordered set of root objects. A scene is built first and then started; only objects of
// a started scene run their components' lifecycle. A scene that is never started holds templates.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine::core {

class Engine;

class Scene {
public:
    Scene(std::string name, Engine* engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine* engine() const { return engine_; }
    bool isStarted() const { return started_; }

    SceneObject* createObject(std::string name);
    size_t rootCount() const { return roots_.size(); }
    SceneObject* root(size_t index) const { return roots_[index].get(); }
    // "Root/child/grandchild" by exact names, inactive objects included.
    SceneObject* findPath(std::string_view path) const;
    // The first object with this name, depth first over all roots.
    SceneObject* findObject(std::string_view name) const;

    template <class T>
    T* findFirstActive() const {
        for (const auto& r : roots_)
            if (T* t = r->findComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    void collectComponents(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& r : roots_)
            r->collectComponentsInChildren<T>(out, includeInactive);  // roots: self = hierarchy
    }

    // Runs onCreated/onEnabled for every active object, root by root in order.
    void start();

private:
    friend class SceneObject;
    friend class Engine;
    friend class ObjectCopier;

    std::string name_;
    Engine* engine_;
    bool started_ = false;
    std::vector<std::unique_ptr<SceneObject>> roots_;

    void adoptRoot(std::unique_ptr<SceneObject> object);
};

}  // namespace engine::core
