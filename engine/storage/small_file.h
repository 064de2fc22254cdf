#pragma once
// Small files the game keeps outside the settings store (the device id file), through the engine's one
// safe reader and writer of outside files: read with a size cap,
// replaced atomically. Paths are plain UTF-8 text so game code needs no file-system types.
//   - Reading refuses anything that is not a regular file (a folder, a pipe) and anything longer than
//     the cap, without reading it whole.
//   - Replacing writes a fresh temp file beside the target (created exclusively, never through a
//     symbolic link), syncs it, renames it over the target and syncs the folder, so a kill at any
//     moment leaves the old content or the new, and nothing else in the folder is touched.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::storage {

enum class PathKind { Missing, File, Folder, Other };

PathKind pathKind(const std::string& path);

struct SmallFileRead {
    std::optional<std::string> bytes;  // none on failure
    std::string error;                 // why, when it failed
};
SmallFileRead readSmallFile(const std::string& path, std::size_t maxBytes);

// The empty text on success, else why it failed.
std::string replaceFileAtomically(const std::string& path, std::string_view bytes);
// Creates the folder and its parents when absent. The empty text on success, else why it failed.
std::string ensureFolder(const std::string& path);

}  // namespace engine::storage
