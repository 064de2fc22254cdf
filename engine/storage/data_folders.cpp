/*
 * Picks the root folder from the option or the environment, then hands out paths beneath it. The
 * path methods here go through ensure, which makes a folder on first request and remembers the
 * attempt, so a failure is logged once and later calls do no disk work. Building the object
 * creates nothing.
 */
#include "engine/storage/data_folders.h"

#include <fmt/format.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "engine/log/log.h"

namespace engine::storage {
namespace {

constexpr std::string_view kFolderName = "ravogame";

// Unset, empty and relative values all give nullopt, so a relative HOME is passed over just like a
// relative XDG_DATA_HOME.
std::optional<std::filesystem::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

DataFolders::DataFolders(std::filesystem::path root) : root_(std::move(root)) {}

DataFolders DataFolders::choose(const std::optional<std::filesystem::path>& dataDirOption) {
    return DataFolders(dataDirOption ? *dataDirOption : defaultRoot());
}

std::filesystem::path DataFolders::defaultRoot() {
    if (auto xdg = environmentPath("XDG_DATA_HOME")) return *xdg / kFolderName;
    if (auto home = environmentPath("HOME")) return *home / ".local" / "share" / kFolderName;
    // No home at all (a bare service account): keep the data next to where the game was started.
    std::filesystem::path fallback = std::filesystem::path(".") / kFolderName;
    log::error(
        fmt::format("data folders: neither XDG_DATA_HOME nor HOME is set; using {}", fallback.string()));
    return fallback;
}

std::filesystem::path DataFolders::settingsFile() const {
    return ensure(root_) / "settings.json";
}
std::filesystem::path DataFolders::persistentData() const {
    return ensure(root_ / "persistent");
}
std::filesystem::path DataFolders::externalStorage() const {
    return ensure(root_ / "external");
}
std::filesystem::path DataFolders::screenshots() const {
    return ensure(root_ / "screenshots");
}
std::filesystem::path DataFolders::logs() const {
    return ensure(root_ / "logs");
}

// The returned reference points into tried_, whose elements stay put when others are inserted. A
// folder deleted after its first request is not made again by this object.
const std::filesystem::path& DataFolders::ensure(const std::filesystem::path& folder) const {
    auto [it, isNew] = tried_.insert(folder);
    if (!isNew) return *it;
    std::error_code ec;
    // Missing parents are made too: asking for root/logs first also creates root.
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        log::error(fmt::format("data folders: cannot create {}: {}", folder.string(),
                               ec ? ec.message() : "a file of that name is in the way"));
    }
    return *it;
}

}  // namespace engine::storage
