// The gift-code service's answer, ActivityKeyData, and the toast looked up for its code: any bytes a
// store server may send. The code typed into the dialog goes through the same trim.
#include "fuzz_support.h"
#include "json_mutator.h"
#include "src/platform/activity_key_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every lookup logs its code.
    [[maybe_unused]] static const bool quiet = [] {
        fuzz::quietLog();
        return true;
    }();
    const std::string_view text = fuzz::asText(data, size);
    if (const auto answer = game::platform::ActivityKeyData::FromJson(text)) {
        const std::string tip = game::platform::GetKeyCodeTip(answer->code);
        fuzz::require(answer->code == "112" ? tip == "112" : tip.empty() || tip.size() > 3,
                      "a toast that is not the table's");
    }
    const std::string trimmed = game::platform::TrimActivityKey(text);
    fuzz::require(trimmed.size() <= size, "the trim made the code longer");
    fuzz::require(game::platform::TrimActivityKey(trimmed) == trimmed, "trimming twice changed the code");
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return fuzz::mutateJson(data, size, maxSize, seed);
}
