/*
 * Owns the resource store and the scene loader and makes each on first use; open replaces the
 * store, and the next loader() call starts from the new one.
 */
#include "engine/resources/resource_service.h"

#include "engine/log/log.h"

namespace engine::resources {

bool ResourceService::open(const std::optional<std::filesystem::path>& root) {
    std::optional<std::filesystem::path> found = ResourceStore::findRoot(root);
    // The old loader was made from the store about to be replaced, so it goes first.
    loader_.reset();
    if (!found) {
        log::error("no resources folder found" +
                   (root ? " at " + root->string() : std::string(" (try --resources DIR)")));
        // A store is set even on failure, so store() has something to return and does not search
        // again.
        store_ = std::make_unique<ResourceStore>(root.value_or("resources"));
        return false;
    }
    store_ = std::make_unique<ResourceStore>(*found);
    return true;
}

const ResourceStore& ResourceService::store() {
    if (!store_) open(std::nullopt);
    return *store_;
}

SceneDataLoader& ResourceService::loader() {
    if (!loader_) loader_ = std::make_unique<SceneDataLoader>(store());
    return *loader_;
}

void ResourceService::registerSceneFile(const std::string& name) {
    // The callback keeps this, so the service must outlive the registration.
    engine_.registerScene(
        name, [this, name](core::Scene& scene) { return loader().buildScene(scene, "Scenes/" + name); });
}

core::SceneObject* ResourceService::instantiate(std::string_view path, core::SceneObject* parent) {
    return loader().instantiate(path, engine_.activeScene(), parent);
}

}  // namespace engine::resources
