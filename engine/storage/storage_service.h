#pragma once
// The engine's persistent storage: the data folders and the settings store opened in them.
// The app opens it once with the chosen data folder; a lookup before that opens the default folder.
// A folder that another running game holds is opened without saving: its progress is not overwritten.
#include <memory>
#include <optional>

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

private:
    std::optional<DataFolders> folders_;
    std::unique_ptr<SettingsStore> settings_;
    FolderLock lock_;
};

}  // namespace engine::storage
