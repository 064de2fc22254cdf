/*
 * Turns path text into name segments plus an index, and finds the scene objects they fit. parse
 * builds the ObjectPath; findAll walks the loaded scenes from their roots, testing objects with
 * matches; findOne then picks from that list by index. matches looks at names alone and leaves the
 * index aside.
 */
#include "engine/driver/object_path.h"

#include <charconv>

namespace engine::driver {
namespace {

void collect(core::SceneObject& object, const ObjectPath& path, std::vector<core::SceneObject*>& out) {
    // An inactive or dying object hides its whole subtree, so a match below it is not found.
    if (!object.activeSelf() || object.isDestroyPending()) return;
    if (path.matches(object)) out.push_back(&object);
    for (size_t i = 0; i < object.childCount(); ++i) collect(*object.child(i), path, out);
}

}  // namespace

std::optional<ObjectPath> ObjectPath::parse(std::string_view text) {
    ObjectPath path;
    if (text.empty()) return std::nullopt;
    if (text.back() == ']') {
        size_t open = text.rfind('[');
        if (open == std::string_view::npos) return std::nullopt;
        // For "A/c[2]" the digits are "2" and the text left is "A/c"; "c[]", "c[x]" and "c[-1]"
        // are refused.
        std::string_view digits = text.substr(open + 1, text.size() - open - 2);
        int v = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || v < 0)
            return std::nullopt;
        path.index = v;
        text = text.substr(0, open);
    }
    size_t start = 0;
    while (true) {
        size_t slash = text.find('/', start);
        std::string_view seg =
            text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // A bracket still left here, as in "a[1][2]", is refused, and so is the empty segment in
        // "A//c" or "A/".
        if (seg.empty() || seg.find_first_of("[]") != std::string_view::npos) return std::nullopt;
        path.segments.emplace_back(seg);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return path;
}

bool ObjectPath::matches(const core::SceneObject& object) const {
    if (segments.empty() || object.name() != segments.back()) return false;
    // Earlier segments must appear among the ancestors, in order from the root down: walk up and
    // match them from the last one backwards.
    size_t want = segments.size() - 1;
    // For "A/B/c" on an object at A/X/B/c, want starts at 2, drops to 1 at B, stays at X and
    // reaches 0 at A. Taking the nearest fit leaves the most ancestors for the rest.
    for (const core::SceneObject* p = object.parent(); p && want > 0; p = p->parent())
        if (p->name() == segments[want - 1]) --want;
    return want == 0;
}

std::vector<core::SceneObject*> findAll(core::Engine& engine, const ObjectPath& path) {
    std::vector<core::SceneObject*> out;
    for (core::Scene* scene : engine.loadedScenes())
        for (size_t i = 0; i < scene->rootCount(); ++i) collect(*scene->root(i), path, out);
    return out;
}

core::SceneObject* findOne(core::Engine& engine, const ObjectPath& path) {
    auto all = findAll(engine, path);
    return path.index < static_cast<int>(all.size()) ? all[static_cast<size_t>(path.index)] : nullptr;
}

}  // namespace engine::driver
