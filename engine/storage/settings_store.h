#pragma once
// Persistent integers by text key, kept in one JSON file.
// Every change is written at once and atomically (temp file, fsync, rename, fsync of the folder), so a
// kill at any moment leaves either the old or the new file. A file that cannot be read or parsed is moved
// aside (never deleted) and the store starts empty; a failed write keeps the value in memory for the run.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::storage {

class SettingsStore {
  public:
    // Loads the file; a missing file means every key answers its default.
    static SettingsStore open(std::filesystem::path file);

    int getInt(std::string_view key, int defaultValue) const;
    // Keys are UTF-8 text; bytes that are not valid UTF-8 are stored on disk as U+FFFD.
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    // Sorted by key (byte order).
    std::vector<std::pair<std::string, int>> entries() const;

    const std::filesystem::path& file() const { return file_; }

  private:
    explicit SettingsStore(std::filesystem::path file);
    void load();
    void moveAside(std::string_view reason);
    void persist() const;

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace engine::storage
