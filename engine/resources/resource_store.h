#pragma once
// Finds and loads resources by a path without extension, relative to the resources root folder
// ("UI/Panel/MainUI", "Sound/win", "SDKData"). Every failure logs one line and answers none.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine::resources {

class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path root);

    // The first folder that exists, in this order: explicitRoot (--resources DIR), $RAVO_RESOURCES,
    // the installed resources folder, the source tree's resources/. A named folder (option or variable)
    // that does not exist is an error rather than a silent fall-through, so a typo is noticed.
    static std::optional<std::filesystem::path> findRoot(
        const std::optional<std::filesystem::path>& explicitRoot);

    const std::filesystem::path& root() const { return root_; }

    // The first existing regular file path + extension, in the order given; an extension includes its
    // dot and "" means the path as it is. Paths leaving the root (absolute, "..") are rejected.
    std::optional<std::filesystem::path> locate(std::string_view path,
                                                std::span<const std::string_view> extensions) const;
    std::optional<std::filesystem::path> locate(std::string_view path,
                                                std::initializer_list<std::string_view> extensions) const;

    // Whether path + one of the extensions is a regular file inside the root: locate without its error
    // line, for a caller that reports a missing resource in words of its own.
    bool exists(std::string_view path, std::span<const std::string_view> extensions) const;
    bool exists(std::string_view path, std::initializer_list<std::string_view> extensions) const;

    // Called with the path relative to the root ("UI/Art/star.png") of every file any store finds, in
    // order: how a build records what the game opens (--record-resources). None by default.
    using FoundObserver = std::function<void(const std::string& relativePath)>;
    static void setFoundObserver(FoundObserver observer);

    // Tries .txt, then .json, then the path without extension; answers the bytes unchanged.
    std::optional<std::string> loadText(std::string_view path) const;
    // Reads path.json.
    std::optional<nlohmann::json> loadJson(std::string_view path) const;

private:
    std::filesystem::path root_;

    std::optional<std::filesystem::path> find(std::string_view path,
                                              std::span<const std::string_view> extensions) const;
};

}  // namespace engine::resources
