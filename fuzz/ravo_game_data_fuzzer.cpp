// The catalogue record Config/RavoGameData, read by RavoGameTable.InitRavoGameData on a channel that
// reads only "rows" and on the one that appends "appleStoreRows"; every row then looked up and linked.
#include "fuzz_support.h"
#include "json_mutator.h"
#include "src/core/ravo_game_table.h"

using game::core::EChannelType;
using game::core::RavoGameTable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzEngine* fuzzEngine = new fuzz::FuzzEngine;
    fuzzEngine->root.write("Config/RavoGameData.json", fuzz::asText(data, size));
    RavoGameTable& table = fuzzEngine->engine.service<RavoGameTable>();
    for (const EChannelType channel : {EChannelType::HYKB, EChannelType::AppleStore}) {
        table.channelType = channel;
        table.InitRavoGameData();
        for (const auto& row : table.ravoGameDataList) {
            fuzz::require(table.GetRavoGameData(row.gameType).has_value(), "a row that cannot be found");
            RavoGameTable::MarketUrl(row, true, channel);
            RavoGameTable::MarketUrl(row, false, channel);
        }
        table.GetCurRavoGameData();
        table.GetRandomRavoGameData();
    }
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return fuzz::mutateJson(data, size, maxSize, seed);
}
