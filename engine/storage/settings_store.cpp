#include "engine/storage/settings_store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log/log.h"

namespace engine::storage {
namespace {

std::string errnoText(int code) {
    return std::strerror(code);
}

// Reads the whole file; nullopt with errno set on failure.
std::optional<std::string> readAll(int fd) {
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return text;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::optional<int> asInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// Renames without ever replacing an existing file, so earlier corrupt copies stay intact.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot refuse a replace by itself: check first (the store owns this folder).
    std::error_code ec;
    if (std::filesystem::exists(to, ec) || ec) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

SettingsStore::SaveStepHook saveStepHook = nullptr;

void reached(SettingsStore::SaveStep step) {
    if (saveStepHook) saveStepHook(step);
}

}  // namespace

void SettingsStore::setSaveStepHook(SaveStepHook hook) {
    saveStepHook = hook;
}

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

SettingsStore SettingsStore::open(std::filesystem::path file) {
    SettingsStore store(std::move(file));
    store.load();
    return store;
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        // The file already holds it: saving again would only cost two fsyncs (the sound switches
        // are written back at every start). After a failed save it still goes out again.
        if (it->second == value && !saveFailing_) return;
        it->second = value;
    }
    if (batchDepth_ > 0) {
        unsaved_ = true;
        return;
    }
    persist();
}

SettingsStore::SaveBatch::~SaveBatch() {
    if (--store_.batchDepth_ > 0 || !store_.unsaved_) return;
    store_.unsaved_ = false;
    store_.persist();
}

bool SettingsStore::hasKey(std::string_view key) const {
    return values_.contains(key);
}

std::vector<std::pair<std::string, int>> SettingsStore::entries() const {
    return {values_.begin(), values_.end()};
}

void SettingsStore::load() {
    int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return;  // first run: defaults
        moveAside(fmt::format("cannot open: {}", errnoText(errno)));
        return;
    }
    std::optional<std::string> text = readAll(fd);
    int readError = errno;
    ::close(fd);
    if (!text) {
        moveAside(fmt::format("cannot read: {}", errnoText(readError)));
        return;
    }

    nlohmann::json document;
    try {
        document = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        moveAside(e.what());
        return;
    }
    if (!document.is_object()) {
        moveAside("the top level is not an object");
        return;
    }
    std::map<std::string, int, std::less<>> loaded;
    for (const auto& [key, value] : document.items()) {
        std::optional<int> number = asInt32(value);
        if (!number) {
            moveAside(fmt::format("the value of key \"{}\" is not a 32-bit integer", key));
            return;
        }
        loaded.emplace(key, *number);
    }
    values_ = std::move(loaded);
}

void SettingsStore::moveAside(std::string_view reason) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file_;
        aside += fmt::format(".corrupt-{}", n);
        if (renameNoReplace(file_, aside)) {
            log::error(fmt::format(
                "settings: {} is unreadable or corrupt ({}); moved it to {}, starting on defaults",
                file_.string(), reason, aside.string()));
            return;
        }
        if (errno != EEXIST) {
            log::error(
                fmt::format("settings: {} is unreadable or corrupt ({}); could not move it aside ({}), "
                            "starting on defaults",
                            file_.string(), reason, errnoText(errno)));
            return;
        }
    }
}

void SettingsStore::persist() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) document[key] = value;
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');

    std::filesystem::path temp = file_;
    temp += ".tmp";
    auto fail = [&](std::string_view step, int code, bool removeTemp) {
        if (removeTemp) ::unlink(temp.c_str());
        if (saveFailing_) return;
        saveFailing_ = true;
        log::error(fmt::format("settings: cannot save {} ({}: {}); changes stay in memory until a save works",
                               file_.string(), step, errnoText(code)));
    };

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create temp file", errno, false);
    reached(SaveStep::TempFileCreated);
    if (!writeAll(fd, text)) {
        int code = errno;
        ::close(fd);
        return fail("write", code, true);
    }
    reached(SaveStep::TempFileWritten);
    if (::fsync(fd) != 0) {
        int code = errno;
        ::close(fd);
        return fail("fsync", code, true);
    }
    if (::close(fd) != 0) return fail("close", errno, true);
    reached(SaveStep::TempFileSynced);
    if (::rename(temp.c_str(), file_.c_str()) != 0) return fail("rename", errno, true);
    reached(SaveStep::Renamed);

    // The rename is durable only once the folder entry is on disk too.
    std::filesystem::path folder = file_.parent_path();
    if (folder.empty()) folder = ".";
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return fail("open folder", errno, false);
    int syncResult = ::fsync(dirFd);
    int code = errno;
    ::close(dirFd);
    if (syncResult != 0 && code != EINVAL) return fail("fsync folder", code, false);
    reached(SaveStep::FolderSynced);
    if (saveFailing_) {
        saveFailing_ = false;
        log::plain(fmt::format("settings: saved {} again", file_.string()));
    }
}

}  // namespace engine::storage
