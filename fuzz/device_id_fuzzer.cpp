// The device id file, read by the "utid:" rule: whatever another app or a damaged disk left there.
#include "fuzz_support.h"
#include "src/platform/ravo_txt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::asText(data, size);
    const auto read = game::platform::RavoTxt::Read(text);
    bool utidLine = false;
    for (const std::string& line : read.lines) utidLine = utidLine || line.starts_with("utid:");
    fuzz::require(read.id.has_value() == utidLine, "an id without a utid line, or none with one");
    for (const std::string& line : read.lines)
        fuzz::require(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
    return 0;
}
