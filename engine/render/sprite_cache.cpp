/*
 * Remembers what Sprite::fromFile answers for a path, null included, so fromFile runs once per
 * path.
 */
#include "engine/render/sprite_cache.h"

namespace engine::render {

std::shared_ptr<const Sprite> SpriteCache::load(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    return sprites_.emplace(path, Sprite::fromFile(path)).first->second;
}

}  // namespace engine::render
