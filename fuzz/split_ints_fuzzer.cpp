// Util.ConventString2IntBySplitSign: the first byte is the separator, the rest the text.
#include <algorithm>
#include <string_view>

#include "fuzz_support.h"
#include "src/foundation/util.h"

using game::foundation::Util;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    // The separator is read from the first byte, so there must be one; a single byte leaves an
    // empty text.
    if (size == 0) return 0;
    const char sign = static_cast<char>(data[0]);
    const std::string_view text = fuzz::asText(data + 1, size - 1);
    const auto values = Util::ConventString2IntBySplitSign(text, sign);
    if (values) {
        // Empty pieces count too: "1,,2" split at "," has two separators and so needs three
        // numbers. A refused text is not checked.
        const auto pieces = static_cast<size_t>(std::count(text.begin(), text.end(), sign)) + 1;
        fuzz::require(values->size() == pieces, "not one number per piece");
    }
    return 0;
}
