// The simulated ad networks' record Config/AdNetworks, and a run's override of one value, taken
// from the record's first text.
#include "fuzz_support.h"
#include "json_mutator.h"
#include "services/ads/ad_network_settings.h"

namespace {

// The ranges that must hold for a network's settings whatever the record said. Each test is
// written as what must be true, so a NaN fails it too.
void requireSane(const services::ads::AdNetworkSettings& s) {
    fuzz::require(s.fillRate >= 0 && s.fillRate <= 1, "a fill rate outside 0 to 1");
    fuzz::require(s.loadSeconds >= 0 && s.interstitialSeconds >= 0 && s.rewardedSeconds >= 0,
                  "a negative delay");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made on the first input and never deleted, so later inputs reuse one engine and overwrite
    // the same scratch file.
    static fuzz::FuzzEngine* fuzzEngine = new fuzz::FuzzEngine;
    fuzzEngine->root.write("Config/AdNetworks.json", fuzz::asText(data, size));
    const auto record = fuzzEngine->engine.service<engine::resources::ResourceService>().store().loadJson(
        "Config/AdNetworks");
    // Input that loads as no record ends here, so the override below runs only on text that did
    // load.
    if (!record) return 0;
    auto config = services::ads::AdNetworksConfig::fromJson(*record);
    for (const char* name : {"AdMob", "GDT", "TT", "VideoAds"}) requireSane(config.settingsOf(name));
    std::string error;
    const std::string text(fuzz::asText(data, size));
    config.applyOverride(text, error);
    // Checked again because an override, whether taken or refused, must leave the settings within
    // the same ranges.
    for (const char* name : {"AdMob", "GDT", "TT", "VideoAds"}) requireSane(config.settingsOf(name));
    return 0;
}

// libFuzzer calls this in place of its own mutation; the return value is the new input size.
extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return fuzz::mutateJson(data, size, maxSize, seed);
}
