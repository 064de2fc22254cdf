// The update service's answer, CheckUpdateData: any bytes a store server may send.
#include "fuzz_support.h"
#include "json_mutator.h"
#include "src/platform/check_update_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto cud = game::platform::CheckUpdateData::FromJson(fuzz::asText(data, size));
    // The result is optional even in an answer that parsed, so both are tested before the version
    // is read. The number is dropped: this target looks only for crashes, not for a wrong value.
    if (cud && cud->result) (void)game::platform::LastVersionPart(cud->result->last_client_version);
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return fuzz::mutateJson(data, size, maxSize, seed);
}
