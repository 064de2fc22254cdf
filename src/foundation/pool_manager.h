#pragma once
// The manager of the game's three scene-object pool groups, "Model", "Effect" and "UI", whose roots
// sit under the active scene object named "PoolManager".
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "src/foundation/scene_object_pool_ctrl.h"

namespace game::foundation {

class PoolManager : public engine::core::Singleton<PoolManager> {
public:
    static constexpr int SceneObjectPoolSize = 10;

    // Creates the groups that do not exist yet; logs an error and creates nothing when there is no
    // active scene object named "PoolManager".
    void Init();
    // Destroys the groups and forgets them; a later Init creates fresh ones.
    void Release();

    engine::core::SceneObject* Root() const { return m_root.get(); }

    std::unique_ptr<SceneObjectPoolCtrl> ModelControler;
    std::unique_ptr<SceneObjectPoolCtrl> EffectControler;
    std::unique_ptr<SceneObjectPoolCtrl> UIControler;

private:
    engine::core::Ref<engine::core::SceneObject> m_root;
};

}  // namespace game::foundation
