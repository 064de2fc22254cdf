#pragma once
// The one root folder under which the game writes everything: settings, external storage, persistent data,
// screenshots and logs. Folders are created when first asked for; a folder that cannot be created is
// reported once and its path answered anyway, so the writer that uses it fails cleanly on its own.
// Not thread-safe: ask on the frame thread and hand plain paths to other threads.
#include <filesystem>
#include <optional>
#include <set>

namespace engine::storage {

class DataFolders {
public:
    explicit DataFolders(std::filesystem::path root);
    // The root named by --data-dir if given, else defaultRoot().
    static DataFolders choose(const std::optional<std::filesystem::path>& dataDirOption);
    // $XDG_DATA_HOME/ravogame, else $HOME/.local/share/ravogame (an unset, empty or relative
    // XDG_DATA_HOME is ignored, as the XDG rules say).
    static std::filesystem::path defaultRoot();

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path settingsFile() const;     // root/settings.json (creates root)
    std::filesystem::path persistentData() const;   // root/persistent
    std::filesystem::path externalStorage() const;  // root/external
    std::filesystem::path screenshots() const;      // root/screenshots
    std::filesystem::path logs() const;             // root/logs

private:
    const std::filesystem::path& ensure(const std::filesystem::path& folder) const;

    std::filesystem::path root_;
    // Folders already created or already reported as failing: each is tried once.
    mutable std::set<std::filesystem::path> tried_;
};

}  // namespace engine::storage
