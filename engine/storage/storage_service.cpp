#include "engine/storage/storage_service.h"

#include <fmt/format.h>

#include "engine/log/log.h"

namespace engine::storage {

void StorageService::open(DataFolders folders) {
    folders_.emplace(std::move(folders));
    const std::filesystem::path settingsFile = folders_->settingsFile();
    lock_ = FolderLock::take(folders_->root());
    std::string savingOff;
    if (lock_.outcome() == FolderLock::Outcome::HeldByAnother)
        savingOff = "another game is running on " + folders_->root().string();
    else if (lock_.outcome() == FolderLock::Outcome::Unavailable)
        log::error(fmt::format("data folders: cannot lock {}: {}",
                               (folders_->root() / FolderLock::kFileName).string(), lock_.problem()));
    settings_ = std::make_unique<SettingsStore>(SettingsStore::open(settingsFile, std::move(savingOff)));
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
