#pragma once
// Sprites loaded from files, one per path, shared by every renderer.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/sprite.h"

namespace engine::render {

class SpriteCache {
public:
    // The sprite for path, loaded on first use. A missing or corrupt file logs one error line the
    // first time and answers none every time, so drawing code that retries each frame stays quiet.
    std::shared_ptr<const Sprite> load(const std::string& path);

    std::size_t size() const { return sprites_.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_;  // null: failed to load
};

}  // namespace engine::render
