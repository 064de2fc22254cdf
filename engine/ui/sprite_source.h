#pragma once
// Sprites for UI images, by resource path without extension ("UI/Art/star" finds UI/Art/star.png under
// the resources folder, and its other scales beside it). Sizes are known without a renderer, so
// native sizes work headless too.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_cache.h"
#include "engine/resources/resource_store.h"

namespace engine::ui {

class SpriteSource : public core::EngineService {
public:
    explicit SpriteSource(core::Engine&) {}

    void setResources(resources::ResourceStore store);

    // Null for a path that names no readable picture (one error line, the first time).
    std::shared_ptr<const render::Sprite> find(std::string_view resourcePath);

    // One white pixel: an image without a picture draws as a plain rectangle in its colour.
    const render::Sprite& white();

private:
    std::optional<resources::ResourceStore> store_;
    render::SpriteCache files_;
    std::unordered_map<std::string, std::shared_ptr<const render::Sprite>> byPath_;  // null: not found
    std::shared_ptr<render::Sprite> white_;
};

}  // namespace engine::ui
