#pragma once
// Where the settings store keeps its one JSON text: a file on the desktop (storage/file/), an entry of
// the browser's localStorage named after that file's path (storage/web/). The store parses, checks
// and writes the text the same way on both; only this reading, moving aside and replacing differ.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/settings_store.h"

namespace engine::storage {

struct StoredText {
    enum class Kind {
        Found,         // `text` is all of it
        Missing,       // never written: every key answers its default
        NoPermission,  // there, but this run may not read it: left alone, never saved over
        Unreadable,    // cannot be read as text of at most the cap: corrupt, `reason` says why
    } kind;
    std::string text;
    std::string reason;
};

StoredText readStoredSettings(const std::filesystem::path& file, std::size_t maxBytes);

// Puts the stored text aside, never over an earlier copy: "FILE.corrupt-N" with the first N free.
struct MoveAside {
    bool moved = false;
    std::string where;    // moved: the copy's name
    std::string problem;  // not moved: why
};
MoveAside moveStoredSettingsAside(const std::filesystem::path& file);

// Replaces the stored text whole, or leaves the old one; the empty text when it worked, else why not.
// The file back-end passes every step of its save to `reached`.
std::string replaceStoredSettings(const std::filesystem::path& file, std::string_view text,
                                  void (*reached)(SettingsStore::SaveStep));

}  // namespace engine::storage
