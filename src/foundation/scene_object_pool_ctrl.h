#pragma once
// A group of named scene-object pools under one root object; pools are made on first request.
#include <map>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "src/foundation/scene_object_pool.h"

namespace game::foundation {

class SceneObjectPoolCtrl {
public:
    // Creates the group's root: an empty object named `name` at (0, 0, 0) under `parent` (a root of
    // the active scene when `parent` is null).
    SceneObjectPoolCtrl(const std::string& name, engine::core::SceneObject* parent);
    SceneObjectPoolCtrl(const SceneObjectPoolCtrl&) = delete;
    SceneObjectPoolCtrl& operator=(const SceneObjectPoolCtrl&) = delete;

    const std::string& Name() const { return m_name; }
    engine::core::SceneObject* Root() const { return m_root.get(); }
    size_t PoolCount() const { return m_poolDic.size(); }
    // Expires with the group; its pools may outlive it.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

    // Null for an empty name.
    std::shared_ptr<SceneObjectPool> GetPool(const std::string& name);
    // Releases the pool's objects; it stays registered.
    void ReleasePool(const std::shared_ptr<SceneObjectPool>& pool);
    // Releases the pool registered under `resource` and forgets it.
    void ReleasePool(const std::string& resource);
    void ReleaseAll();
    // ReleaseAll, then destroys the group's root.
    void Destroy();

private:
    std::string m_name;
    engine::core::Ref<engine::core::SceneObject> m_root;
    std::map<std::string, std::shared_ptr<SceneObjectPool>> m_poolDic;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};

}  // namespace game::foundation
