#pragma once
// The engine's resource store and scene-data loader, reachable from any component.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/resources/resource_store.h"
#include "engine/resources/scene_data_loader.h"

namespace engine::resources {

class ResourceService : public core::EngineService {
public:
    explicit ResourceService(core::Engine& engine) : engine_(engine) {}

    // Uses `root`; without one, ResourceStore::findRoot decides. False with one error line when no
    // resources folder can be found.
    bool open(const std::optional<std::filesystem::path>& root);
    const ResourceStore& store();
    SceneDataLoader& loader();
    // Registers a scene of the engine that builds from the scene file "Scenes/<name>".
    void registerSceneFile(const std::string& name);
    // A copy of the template at `path` under `parent` (or a root of the active scene).
    core::SceneObject* instantiate(std::string_view path, core::SceneObject* parent = nullptr);

private:
    core::Engine& engine_;
    std::unique_ptr<ResourceStore> store_;
    std::unique_ptr<SceneDataLoader> loader_;
};

}  // namespace engine::resources
