#pragma once
// The engine's persistent storage: the data folders and the settings store opened in them.
// The app opens it once with the chosen data folder; a lookup before that opens the default folder.
// A folder that another running game holds is opened without saving: its progress is not overwritten.
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/folder_lock.h"
#include "engine/storage/settings_store.h"

namespace engine::storage {

class StorageService : public core::EngineService {
public:
    explicit StorageService(core::Engine&) {}

    void open(DataFolders folders);
    bool isOpen() const { return settings_ != nullptr; }
    SettingsStore& settings();
    const DataFolders& folders();

    // Appends `line` and a line feed to the file `fileName` (a plain name, no folder) in the root data
    // folder, creating it when absent, and flushes it; false when the name is not a plain one or the
    // file cannot be written. For records that only grow, such as an event journal.
    bool appendLine(std::string_view fileName, std::string_view line);

private:
    std::optional<DataFolders> folders_;
    std::unique_ptr<SettingsStore> settings_;
    FolderLock lock_;
};

}  // namespace engine::storage
