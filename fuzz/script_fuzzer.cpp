// The scripted driver's script: Script.parse and the word splitter on every line.
#include <string_view>
#include <variant>

#include "engine/driver/script.h"
#include "fuzz_support.h"

using engine::driver::Script;
using engine::driver::ScriptError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::asText(data, size);
    const auto parsed = Script::parse(std::string(text));
    if (const auto* script = std::get_if<Script>(&parsed)) {
        // Starting from 0 asks for a first number of at least 1 and a strict rise after it: 1, 4,
        // 5 passes with its gaps, 4, 4 does not.
        int previous = 0;
        script->forEachLine([&](const engine::driver::ScriptLine& line) {
            fuzz::require(line.number > previous, "line numbers out of order");
            fuzz::require(!line.text.empty() && line.text.front() != '#', "a blank or comment line kept");
            previous = line.number;
            return true;
        });
    } else {
        fuzz::require(std::get<ScriptError>(parsed).line >= 1, "an error without its line");
    }
    // The splitter gets the raw lines whether or not the script parsed, blank and comment lines
    // included.
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        engine::driver::splitWords(text.substr(start, end - start));
    // What follows the last newline, which the loop never reaches: "a\nb" leaves "b", "a\n" leaves
    // an empty text.
    engine::driver::splitWords(text.substr(start));
    return 0;
}
