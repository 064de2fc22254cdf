/*
 * Answers configuration lookups as text. An override wins; otherwise the record is loaded through
 * the ResourceService, kept in records_ and searched along the dotted key, and an environment
 * reference is resolved last. textOr and integer both go through text, so the same precedence
 * holds for them.
 */
#include "engine/resources/config_store.h"

#include <charconv>
#include <cstdlib>

#include "engine/log/log.h"
#include "engine/resources/resource_service.h"

namespace engine::resources {

ConfigStore::ConfigStore(core::Engine& engine)
    : engine_(engine), environment_([](const std::string& name) -> std::optional<std::string> {
          const char* value = std::getenv(name.c_str());
          return value ? std::optional<std::string>(value) : std::nullopt;
      }) {}

void ConfigStore::setOverride(std::string key, std::string value) {
    overrides_[std::move(key)] = std::move(value);
}

const nlohmann::json& ConfigStore::recordFor(std::string_view record) {
    auto it = records_.find(record);
    if (it == records_.end()) {
        // A missing or unreadable record has been reported by the store; it reads as empty.
        std::optional<nlohmann::json> loaded = engine_.service<ResourceService>().store().loadJson(record);
        // The empty object is cached too, so a record that fails to load is tried, and reported,
        // once until forgetRecords.
        if (!loaded || !loaded->is_object()) loaded = nlohmann::json::object();
        it = records_.emplace(std::string(record), std::move(*loaded)).first;
    }
    return it->second;
}

std::optional<std::string> ConfigStore::text(std::string_view record, std::string_view key) {
    // The whole dotted key is compared, so an override of "gameIds.Brain" leaves a lookup of
    // "gameIds" alone. A hit loads no record.
    if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
    const nlohmann::json* value = &recordFor(record);
    // For "gameIds.Brain" the first turn finds the dot at 7 and takes "gameIds"; the next starts
    // at 8, finds no dot, takes "Brain" and ends.
    for (size_t start = 0;;) {
        const size_t dot = key.find('.', start);
        const std::string part(
            key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!value->is_object()) return std::nullopt;
        auto found = value->find(part);
        if (found == value->end()) return std::nullopt;
        value = &*found;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number() || value->is_boolean()) return value->dump();
    // An object with another member beside "env" is not a reference and reads as none.
    if (value->is_object() && value->size() == 1 && value->contains("env") && (*value)["env"].is_string())
        return environment_((*value)["env"].get<std::string>()).value_or("");
    return std::nullopt;
}

std::string ConfigStore::textOr(std::string_view record, std::string_view key, std::string_view fallback) {
    return text(record, key).value_or(std::string(fallback));
}

std::optional<long long> ConfigStore::integer(std::string_view record, std::string_view key) {
    const std::optional<std::string> value = text(record, key);
    if (!value) return std::nullopt;
    long long number = 0;
    auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), number);
    // from_chars stops at the first character that does not fit, so "12x" and "1.5" fail the end
    // check; an empty text or a number out of range sets ec.
    if (ec != std::errc() || end != value->data() + value->size()) {
        log::error(std::string(record) + ": \"" + std::string(key) + "\" is not a whole number");
        return std::nullopt;
    }
    return number;
}

}  // namespace engine::resources
