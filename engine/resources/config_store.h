#pragma once
// Configuration records under the resources folder ("Config/HYKBStore") read as text values by key,
// with two ways around the shipped files:
//   - an override (the --config KEY=VALUE option) takes the place of KEY in every record, for one run;
//   - a value written as {"env": "NAME"} comes from the environment variable NAME (empty when unset),
//     so a secret need not sit in a file.
// Nested objects are reached with dotted keys ("gameIds.Brain"). Strings answer as they are, numbers
// and booleans as their JSON text. Values are never logged here: some of them are secrets.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace engine::resources {

class ConfigStore : public core::EngineService {
public:
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    explicit ConfigStore(core::Engine& engine);

    void setOverride(std::string key, std::string value);
    // Records are read once; after the files changed under a running engine (a fuzzer's next input)
    // they are read again on the next lookup.
    void forgetRecords() { records_.clear(); }
    // For tests: where {"env": NAME} values come from (the process environment by default).
    void setEnvironment(Environment environment) { environment_ = std::move(environment); }

    // None when neither an override nor the record has the key (or the record is missing or holds
    // something other than text, a number or a boolean there).
    std::optional<std::string> text(std::string_view record, std::string_view key);
    std::string textOr(std::string_view record, std::string_view key, std::string_view fallback);
    // The value as a whole number; none when absent or not one (with one error line naming the key).
    std::optional<long long> integer(std::string_view record, std::string_view key);

private:
    core::Engine& engine_;
    std::map<std::string, std::string, std::less<>> overrides_;
    std::map<std::string, nlohmann::json, std::less<>> records_;
    Environment environment_;

    const nlohmann::json& recordFor(std::string_view record);
};

}  // namespace engine::resources
