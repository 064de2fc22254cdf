#include "engine/storage/storage_service.h"

namespace engine::storage {

void StorageService::open(DataFolders folders) {
    folders_.emplace(std::move(folders));
    settings_ = std::make_unique<SettingsStore>(SettingsStore::open(folders_->settingsFile()));
}

SettingsStore& StorageService::settings() {
    if (!settings_) open(DataFolders::choose(std::nullopt));
    return *settings_;
}

const DataFolders& StorageService::folders() {
    if (!folders_) open(DataFolders::choose(std::nullopt));
    return *folders_;
}

}  // namespace engine::storage
