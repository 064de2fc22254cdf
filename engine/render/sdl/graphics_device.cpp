/*
 * Decides from one environment variable and the names in at most two folders, so asking creates
 * nothing.
 */
#include "engine/render/sdl/graphics_device.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine::render {

namespace {

// A missing or unreadable folder sets error, which ends the loop and counts as no match.
bool hasEntryStartingWith(const std::filesystem::path& folder, std::string_view prefix) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().starts_with(prefix)) return true;
    return false;
}

}  // namespace

bool hasGraphicsDevice(std::string_view devices) {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Unset, empty and "0" all mean not forced.
    if (forced && *forced && std::string_view(forced) != "0") return false;
    const std::filesystem::path root{std::string(devices)};
    return hasEntryStartingWith(root / "dri", "renderD") || hasEntryStartingWith(root, "nvidia");
}

}  // namespace engine::render
