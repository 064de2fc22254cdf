// The settings file: SettingsStore.open on arbitrary bytes. A file it accepts must come back the same
// after the store has written it again; a file it refuses is moved aside and the store starts empty.
#include <string>

#include "engine/storage/settings_store.h"
#include "fuzz_support.h"
#include "json_mutator.h"

using engine::storage::SettingsStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    static fuzz::ScratchFolder* folder = new fuzz::ScratchFolder;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder->path(), ec))
        std::filesystem::remove(entry.path(), ec);
    folder->write("settings.json", fuzz::asText(data, size));
    const std::filesystem::path file = folder->path() / "settings.json";

    SettingsStore store = SettingsStore::open(file);
    const auto loaded = store.entries();
    if (loaded.empty()) return 0;
    store.setInt(loaded.front().first, loaded.front().second);  // writes the whole store again
    fuzz::require(SettingsStore::open(file).entries() == loaded, "the saved file reads back differently");
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(std::uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return fuzz::mutateJson(data, size, maxSize, seed);
}
