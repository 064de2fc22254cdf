#pragma once
// Builds object trees from scene data: scene files ("Scenes/Main": {"roots": [...]}) and templates
// ("UI/Panel/MainUI": {"root": {...}}). An object is
//   {"name": "...", "active": true, "position": [x,y,z], "rotation": [x,y,z], "scale": [x,y,z],
//    "components": [{"type": "Button", "enabled": true, "fields": {"field": value, ...}}],
//    "children": [...], "template": "UI/Item/LevelItem"}
// A "template" object is the template's tree in place (its name, activity, transform and extra
// children taken from the object when given). Field values follow engine/core/field_codec.h;
// references ({"ref": "Root/child"}) name objects by path from the document's roots and resolve after
// the whole tree is built. Components are created and fields set before any onCreated runs.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/resources/resource_store.h"

namespace engine::resources {

class SceneDataLoader {
public:
    explicit SceneDataLoader(const ResourceStore& store) : store_(store) {}

    // Into a scene that has not started (an engine scene builder). False, with one error line, when
    // the document is missing or malformed; a bad component or field is one error line and skipped.
    bool buildScene(core::Scene& scene, std::string_view path);
    bool buildSceneFromJson(core::Scene& scene, const nlohmann::json& document,
                            std::string_view documentName);

    // A copy of a template under `parent` (last child) or, without a parent, as a root of `scene`.
    // None, with one error line, for a missing or malformed template.
    core::SceneObject* instantiate(std::string_view path, core::Scene& scene,
                                   core::SceneObject* parent = nullptr);
    core::SceneObject* instantiateFromJson(const nlohmann::json& document, std::string_view documentName,
                                           core::Scene& scene, core::SceneObject* parent = nullptr);

private:
    class Building;

    const ResourceStore& store_;
    // Documents parsed for the build under way, each once however often it is named; dropped when the
    // outermost build ends: a parsed tree takes many times the memory of its text, and most documents
    // are built once, or again only when a panel opens.
    std::map<std::string, nlohmann::json, std::less<>> cache_;
    int builds_ = 0;

    const nlohmann::json* document(std::string_view path);
};

}  // namespace engine::resources
