/*
 * Looks sprites up by resource path and remembers each answer, found or not, until the resource
 * store is replaced.
 */
#include "engine/ui/sprite_source.h"

#include "engine/log/log.h"

namespace engine::ui {

void SpriteSource::setResources(resources::ResourceStore store) {
    store_ = std::move(store);
    // Remembered answers, nulls included, came from the previous store.
    byPath_.clear();
}

std::shared_ptr<const render::Sprite> SpriteSource::find(std::string_view resourcePath) {
    const std::string key(resourcePath);
    if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
    std::shared_ptr<const render::Sprite> sprite;
    if (!store_) {
        log::error("ui: no resources folder to find sprite \"" + key + "\" in");
    } else if (auto file = store_->locate(resourcePath, {".png"})) {
        sprite = files_.load(file->string());  // the store and the cache log their own failures
    }
    // A null is stored too, so a missing sprite is searched for and logged once, not on every
    // call.
    byPath_.emplace(key, sprite);
    return sprite;
}

const render::Sprite& SpriteSource::white() {
    if (!white_) {
        render::Image pixel(1, 1);
        pixel.fill({255, 255, 255, 255});
        white_ = render::Sprite::fromImage("ui white", std::move(pixel));
    }
    return *white_;
}

}  // namespace engine::ui
