/*
 * Opens the data folders, their lock and the settings store as one unit, and appends lines to
 * files in the root folder. Both lookups open the default folders on first use, so a chosen folder
 * has to be opened before either is called. appendLine goes through the same lookup and can
 * trigger that opening too.
 */
#include "engine/storage/storage_service.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/regular_file.h"
#include "engine/log/log.h"

namespace engine::storage {

void StorageService::open(DataFolders folders) {
    folders_.emplace(std::move(folders));
    const std::filesystem::path settingsFile = folders_->settingsFile();
    // Taken before the store opens, because a non-empty `savingOff` is what stops it saving. A
    // lock that is unavailable is only logged, and saving stays on.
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

bool StorageService::appendLine(std::string_view fileName, std::string_view line) {
    // The length 3 keeps the NUL in the searched set, where a plain literal would end before it.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return false;
    // Never through a link planted in the data folder.
    std::string problem;
    const int fd = base::openForAppend(folders().root() / std::filesystem::path(fileName), problem);
    if (fd >= 0) {
        std::string text(line);
        text += '\n';
        if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            problem = std::strerror(errno);
        ::close(fd);
    }
    return problem.empty();
}

}  // namespace engine::storage
