// The ad configuration record "SDKData", read as the ad mediation reads it on first use.
#include "fuzz_support.h"
#include "json_mutator.h"
#include "src/ads/sdk_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzEngine* fuzzEngine = new fuzz::FuzzEngine;
    fuzzEngine->root.write("SDKData.json", fuzz::asText(data, size));
    const game::ads::SDKData record =
        game::ads::SDKData::Load(fuzzEngine->engine.service<engine::resources::ResourceService>().store());
    fuzz::require(record.appName.size() <= size, "a field longer than its record");
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return fuzz::mutateJson(data, size, maxSize, seed);
}
