// The version record inside the update service's answer, CheckUpdateResultData, and the version
// number read from its last part.
#include "fuzz_support.h"
#include "json_mutator.h"
#include "src/platform/check_update_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input becomes the value of "result", so {} is parsed as {"code":"100","result":{}} and
    // mutations are spent on the inner record.
    const std::string body = "{\"code\":\"100\",\"result\":" + std::string(fuzz::asText(data, size)) + "}";
    const auto cud = game::platform::CheckUpdateData::FromJson(body);
    if (cud && cud->result) {
        const std::string& version = cud->result->last_client_version;
        const int number = game::platform::LastVersionPart(version);
        // An empty version must give 0; a version with text may give any number, 0 included.
        fuzz::require(number == 0 || !version.empty(), "a number read from an empty version");
    }
    (void)game::platform::LastVersionPart(fuzz::asText(data, size));
    return 0;
}

// Mutates the inner record alone, since the wrapper is added only when the input runs.
extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return fuzz::mutateJson(data, size, maxSize, seed);
}
