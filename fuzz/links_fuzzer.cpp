// The links record Config/Links, read by Util.OpenOnMarket, Util.JionQQ and Util.MoreGame.
#include "engine/resources/config_store.h"
#include "fuzz_support.h"
#include "json_mutator.h"
#include "src/core/main.h"
#include "src/foundation/util.h"

using game::core::EChannelType;
using game::foundation::Util;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One engine is made on the first input and kept for the rest of the process, so whatever an
    // input leaves in it has to be reset by hand before the next.
    static fuzz::FuzzEngine* fuzzEngine = new fuzz::FuzzEngine;
    fuzzEngine->root.write("Config/Links.json", fuzz::asText(data, size));
    // Goes between the write and the readers, so that they meet this input's record and not one
    // kept from the input before.
    fuzzEngine->engine.service<engine::resources::ConfigStore>().forgetRecords();
    fuzzEngine->opener->opened.clear();
    Util::OpenOnMarket("com.example.game");
    Util::JionQQ();
    game::core::Main* app = game::core::Main::Instance();
    app->channelType = EChannelType::HYKB;
    Util::MoreGame();
    app->channelType = EChannelType::TapTap;
    Util::MoreGame();
    // The list was cleared above, so it holds this input's links alone; an input that opens
    // nothing passes.
    for (const std::string& url : fuzzEngine->opener->opened)
        fuzz::require(!url.empty(), "an empty link opened");
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return fuzz::mutateJson(data, size, maxSize, seed);
}
