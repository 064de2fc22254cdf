// The cross-promotion record Config/AdsPanelData, read by AdsPanelData.Load.
#include "fuzz_support.h"
#include "json_mutator.h"
#include "src/core/u_const.h"
#include "src/ui/ads_panel_data.h"

using game::ui::AdsPanelData;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Building the engine also silences the log, so this target needs no quietLog() call of its
    // own.
    static fuzz::FuzzEngine* fuzzEngine = new fuzz::FuzzEngine;
    fuzzEngine->root.write("Config/AdsPanelData.json", fuzz::asText(data, size));
    // Goes through the resource store, as the game does. An input that yields no entries passes;
    // otherwise each entry's path must begin with the fixed image folder, whatever the record put
    // in it.
    for (const AdsPanelData& entry : AdsPanelData::Load(fuzzEngine->resources().store()))
        fuzz::require(entry.imagePath.starts_with(game::core::UConst::TipDataImagePath),
                      "an entry's picture outside the promotion pictures");
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return fuzz::mutateJson(data, size, maxSize, seed);
}
