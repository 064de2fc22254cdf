#pragma once
// The driver's object paths: "A/B/c" names an active object called "c" whose ancestors include
// objects called "A" and then "B", in that order, not necessarily adjacent; "A/c[2]" picks the third
// such match in scene order (from 0).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace engine::driver {

struct ObjectPath {
    std::vector<std::string> segments;
    int index = 0;

    // None for an empty path, an empty segment or a malformed index.
    static std::optional<ObjectPath> parse(std::string_view text);
    bool matches(const core::SceneObject& object) const;
};

// Every active object that matches, in scene order (scenes in load order, depth first).
std::vector<core::SceneObject*> findAll(core::Engine& engine, const ObjectPath& path);
// The match at the path's index, or null.
core::SceneObject* findOne(core::Engine& engine, const ObjectPath& path);

}  // namespace engine::driver
