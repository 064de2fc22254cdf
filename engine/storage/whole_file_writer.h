#pragma once
// Replacing a file's whole content so that a reader, or a process killed half-way, finds either the
// old content or the new, never a part of it: the bytes go to a new temporary file beside the target,
// are flushed to disk, and the temporary is renamed over the target; then the folder entry is flushed.
// The temporary is created exclusively and never through a link (O_CREAT | O_EXCL | O_NOFOLLOW): a
// link or file already lying at its name is left alone and the next name is tried.
#include <cstdint>
#include <span>
#include <string>

namespace engine::storage {

// False, with the reason in `reason` and nothing left behind, when a step fails.
bool replaceWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& reason);

// The temporary's name for the given try (0 first): beside `path`, named after it and this process.
std::string temporaryNameFor(const std::string& path, int attempt);

}  // namespace engine::storage
