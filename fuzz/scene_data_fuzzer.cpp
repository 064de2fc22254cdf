// Scene and template files: SceneDataLoader builds the input as a scene ("roots") and as a template
// ("root") through the component registry, with the engine's and the game's component types
// registered, so every field decoder is reached. The project's UI folder is there for the templates
// the input names; the input itself is the document "Fuzz".
#include "engine/core/component_types.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_component_types.h"
#include "fuzz_support.h"
#include "json_mutator.h"
#include "src/game_setup.h"

namespace {

fuzz::FuzzEngine& fuzzEngine() {
    static fuzz::FuzzEngine* made = [] {
        auto* e = new fuzz::FuzzEngine;
        e->root.linkProjectFolder("UI");
        engine::ui::registerComponentTypes(engine::core::ComponentTypes::global());
        game::registerGameComponentTypes();
        return e;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzEngine& fuzz = fuzzEngine();
    fuzz.root.write("Fuzz.json", fuzz::asText(data, size));
    fuzz.reopenResources();
    engine::resources::SceneDataLoader& loader = fuzz.resources().loader();
    {
        engine::core::Scene scene("fuzz scene", &fuzz.engine);
        loader.buildScene(scene, "Fuzz");
    }
    {
        engine::core::Scene scene("fuzz template", &fuzz.engine);
        loader.instantiate("Fuzz", scene);
    }
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return fuzz::mutateJson(data, size, maxSize, seed);
}
