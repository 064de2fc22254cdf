#include "engine/storage/storage_service.h"

#include <fstream>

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

bool StorageService::appendLine(std::string_view fileName, std::string_view line) {
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return false;
    std::ofstream out(folders().root() / std::filesystem::path(fileName), std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace engine::storage
