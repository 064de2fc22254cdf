#include "engine/storage/settings_store.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/valid_utf8.h"
#include "engine/core/json_text.h"
#include "engine/log/log.h"
#include "engine/storage/stored_settings.h"

namespace engine::storage {
namespace {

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
    StoredText read = readStoredSettings(file_, kMaxFileBytes);
    switch (read.kind) {
        case StoredText::Kind::Found:
            break;
        case StoredText::Kind::Missing:
            return;  // first run: defaults
        case StoredText::Kind::NoPermission:
            // Not corrupt: the player's progress is there, this run just may not read it. Saving
            // would replace it with defaults, so this run does not save.
            log::error(
                fmt::format("settings: cannot read {} ({}); left it in place", file_.string(), read.reason));
            stopSaving(fmt::format("it cannot be read: {}", read.reason));
            return;
        case StoredText::Kind::Unreadable:
            moveAside(read.reason);
            return;
    }
    std::string& text = read.text;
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
    const MoveAside aside = moveStoredSettingsAside(file_);
    if (aside.moved) {
        log::error(fmt::format("settings: {} is unreadable or corrupt ({}); moved it to {}, {}",
                               file_.string(), reason, aside.where, outcome));
    } else {
        log::error(fmt::format("settings: {} is unreadable or corrupt ({}); could not move it aside ({}), {}",
                               file_.string(), reason, aside.problem, outcome));
    }
    return aside.moved;
}

void SettingsStore::persist() {
    if (!savingOff_.empty()) return;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) document[key] = value;
    std::string text = document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text.push_back('\n');

    std::string problem = replaceStoredSettings(file_, text, reached);
    if (!problem.empty()) {
        if (!saveProblem_.empty()) return;
        saveProblem_ = std::move(problem);
        // Lost progress must be heard of even when the log is off.
        log::errorAlways(
            fmt::format("settings: cannot save {} ({}); changes stay in memory until a save works",
                        file_.string(), saveProblem_));
        return;
    }
    if (!saveProblem_.empty()) {
        saveProblem_.clear();
        log::plain(fmt::format("settings: saved {} again", file_.string()));
    }
}

}  // namespace engine::storage
