#include "engine/storage/settings_store.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/json_text.h"
#include "engine/base/regular_file.h"
#include "engine/base/valid_utf8.h"
#include "engine/log/log.h"

namespace engine::storage {
namespace {

std::string errnoText(int code) {
    return std::strerror(code);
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

// Far above any file the game writes (a few dozen keys); a file past it is not the game's own.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

// Keys quoted in a line: short, and valid text whatever the file held.
std::string quotedKey(std::string_view key) {
    constexpr size_t kMaxChars = 60;
    std::string text = engine::base::validUtf8(key.substr(0, kMaxChars));
    return key.size() > kMaxChars ? "\"" + text + "…\"" : "\"" + text + "\"";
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

SettingsStore SettingsStore::open(std::filesystem::path file, std::string savingOff) {
    SettingsStore store(std::move(file));
    if (!savingOff.empty()) store.stopSaving(std::move(savingOff));
    store.load();
    return store;
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::setInt(std::string_view key, int value) {
    if (store(key, value)) persistOrDefer();
}

void SettingsStore::setInts(std::span<const std::pair<std::string, int>> entries) {
    bool changed = false;
    for (const auto& [key, value] : entries) changed = store(key, value) || changed;
    if (changed) persistOrDefer();
}

void SettingsStore::persistOrDefer() {
    if (batchDepth_ > 0) {
        unsaved_ = true;
        return;
    }
    persist();
}

bool SettingsStore::store(std::string_view rawKey, int value) {
    // Kept in memory as it is kept on disk, so the report and the next run see the same key.
    std::string cleaned;
    std::string_view key = rawKey;
    if (!base::isValidUtf8(rawKey)) {
        cleaned = base::validUtf8(rawKey);
        key = cleaned;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        // The file already holds it: saving again would only cost two fsyncs (the sound switches
        // are written back at every start). After a failed save it still goes out again.
        if (it->second == value && saveProblem_.empty()) return false;
        it->second = value;
    }
    return true;
}

void SettingsStore::stopSaving(std::string reason) {
    savingOff_ = std::move(reason);
    saveProblem_ = savingOff_;
    log::errorAlways(fmt::format("settings: cannot save {} ({}); changes stay in memory for this run",
                                 file_.string(), savingOff_));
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
    // A link or a FIFO planted in the file's place is never followed or waited on.
    base::FileBytes read = base::readRegularFile(file_, kMaxFileBytes, base::Links::Refuse);
    if (auto* problem = std::get_if<base::FileProblem>(&read)) {
        using Kind = base::FileProblem::Kind;
        if (problem->kind == Kind::Missing) return;  // first run: defaults
        if (problem->kind == Kind::NoPermission) {
            // Not corrupt: the player's progress is there, this run just may not read it. Saving
            // would replace it with defaults, so this run does not save.
            log::error(fmt::format("settings: cannot read {} ({}); left it in place", file_.string(),
                                   problem->reason));
            stopSaving(fmt::format("it cannot be read: {}", problem->reason));
            return;
        }
        moveAside(problem->kind == Kind::ReadFailed ? "cannot read: " + problem->reason : problem->reason);
        return;
    }
    std::string& text = std::get<std::string>(read);
    // Bytes that are not UTF-8 spoil only the keys they are in.
    const bool hadInvalidText = !base::isValidUtf8(text);
    if (hadInvalidText) text = base::validUtf8(text);

    auto parsed = core::parseJson(text);
    if (auto* why = std::get_if<std::string>(&parsed)) {
        moveAside(*why);
        return;
    }
    const nlohmann::json& document = std::get<nlohmann::json>(parsed);
    if (!document.is_object()) {
        moveAside("the top level is not an object");
        return;
    }
    std::map<std::string, int, std::less<>> loaded;
    std::vector<std::string> dropped;
    for (const auto& [key, value] : document.items()) {
        std::optional<int> number = asInt32(value);
        if (hadInvalidText && key.find("\xEF\xBF\xBD") != std::string::npos) {
            dropped.push_back(fmt::format("key {} is not valid UTF-8", quotedKey(key)));
        } else if (!number) {
            dropped.push_back(fmt::format(
                "the value of key {} is not a 32-bit integer: {}", quotedKey(key),
                base::validUtf8(
                    value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 40))));
        } else {
            loaded.emplace(key, *number);
        }
    }
    values_ = std::move(loaded);
    if (dropped.empty()) return;
    for (const std::string& why : dropped)
        log::error(fmt::format("settings: {}: dropped an entry ({}); the other entries are kept",
                               file_.string(), why));
    // The original stays aside as it was; the file holds what is left.
    if (moveAside(fmt::format("{} bad entries", dropped.size()), "keeping the other entries")) persist();
}

bool SettingsStore::moveAside(std::string_view reason, std::string_view outcome) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file_;
        aside += fmt::format(".corrupt-{}", n);
        if (renameNoReplace(file_, aside)) {
            log::error(fmt::format("settings: {} is unreadable or corrupt ({}); moved it to {}, {}",
                                   file_.string(), reason, aside.string(), outcome));
            return true;
        }
        if (errno != EEXIST) {
            log::error(
                fmt::format("settings: {} is unreadable or corrupt ({}); could not move it aside ({}), {}",
                            file_.string(), reason, errnoText(errno), outcome));
            return false;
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
    auto failWith = [&](std::string problem, bool removeTemp) {
        if (removeTemp) ::unlink(temp.c_str());
        if (!saveProblem_.empty()) return;
        saveProblem_ = std::move(problem);
        // Lost progress must be heard of even when the log is off.
        log::errorAlways(
            fmt::format("settings: cannot save {} ({}); changes stay in memory until a save works",
                        file_.string(), saveProblem_));
    };
    auto fail = [&](std::string_view step, int code, bool removeTemp) {
        failWith(fmt::format("{}: {}", step, errnoText(code)), removeTemp);
    };
    if (!savingOff_.empty()) return;

    // Created afresh, never through a link: a temp file left by a kill (or planted) is removed first.
    const int createFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), createFlags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
        fd = ::open(temp.c_str(), createFlags, 0644);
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
    // Only a file is ever replaced: a link, device or folder put in its place stays as it is.
    struct stat info {};
    if (::lstat(file_.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return failWith(file_.filename().string() + " " + base::notRegularReason(info.st_mode), true);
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
    if (!saveProblem_.empty()) {
        saveProblem_.clear();
        log::plain(fmt::format("settings: saved {} again", file_.string()));
    }
}

}  // namespace engine::storage
