#pragma once
// The device id file's content: "utid:" followed by the id in decimal, without a line end. Reading
// takes the lines (split at CR LF, LF or CR); every line that begins with "utid:" sets the id to that
// line with every "utid:" removed, and the last such line wins.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::platform {

struct RavoTxt {
    std::vector<std::string> lines;
    std::optional<std::string> id;  // none when no line begins with "utid:"

    static RavoTxt Read(std::string_view content);
    static std::string Content(std::string_view id) { return "utid:" + std::string(id); }
};

}  // namespace game::platform
