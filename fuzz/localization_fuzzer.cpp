// The language file: key=text lines read by Localization.SetLanguage from the resource store, and
// every text it keeps used as a format the way the screens use it.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "src/foundation/localization.h"

using game::foundation::Localization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzEngine* fuzzEngine = new fuzz::FuzzEngine;
    static Localization* table = [] {
        Localization* made = Localization::Instance();
        made->languages = {"Language/Fuzz"};
        return made;
    }();
    const std::string_view text = fuzz::asText(data, size);
    fuzzEngine->root.write("Language/Fuzz.txt", text);
    table->SetLanguage("Fuzz");

    // The keys of the input, as the file would name them; each looked up and formatted.
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view key = line.substr(0, equals);
        while (!key.empty() && std::string_view(" \t\r\n\v\f").find(key.front()) != std::string_view::npos)
            key.remove_prefix(1);
        while (!key.empty() && std::string_view(" \t\r\n\v\f").find(key.back()) != std::string_view::npos)
            key.remove_suffix(1);
        const std::string kept = table->GetString(key);
        fuzz::require(kept.find("\\n") == std::string::npos, "a kept text still holds backslash-n");
        table->GetFormatString(key);
        table->GetFormatString(key, 42);
        table->GetFormatString(key, 7, std::string("title"));
    }
    return 0;
}
