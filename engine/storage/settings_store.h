#pragma once
// Persistent integers by text key, kept in one JSON file.
// Every change is written at once and atomically (temp file, fsync, rename, fsync of the folder), so a
// kill at any moment leaves either the old or the new file. A file that cannot be read or parsed is moved
// aside (never deleted) and the store starts empty; a file with a few bad entries keeps the others (the
// original is still put aside). A file this run may not read is left in place and not saved over. A
// failed write keeps every value in memory, and the next write that works saves them all; a run of
// failures (a full disk) is reported once, not per write, on standard error even with the log off.
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::storage {

class SettingsStore {
public:
    // Loads the file; a missing file means every key answers its default. With `savingOff`, the store
    // never saves (as after stopSaving).
    static SettingsStore open(std::filesystem::path file, std::string savingOff = {});

    int getInt(std::string_view key, int defaultValue) const;
    // Keys are UTF-8 text; bytes that are not valid UTF-8 are stored on disk as U+FFFD.
    void setInt(std::string_view key, int value);
    // Several at once, saved once.
    void setInts(std::span<const std::pair<std::string, int>> entries);
    bool hasKey(std::string_view key) const;
    // Sorted by key (byte order).
    std::vector<std::pair<std::string, int>> entries() const;

    const std::filesystem::path& file() const { return file_; }

    // Why the last save failed, or why saving is off; empty while saves work.
    const std::string& saveProblem() const { return saveProblem_; }
    // No save is written for the rest of the run (another game owns the folder); reported once.
    void stopSaving(std::string reason);

    // Changes made while one lives go out together, in one save, when the last one ends: the start
    // writes several keys back, and each save costs two fsyncs. A kill before then loses those
    // changes, never the file.
    class SaveBatch {
    public:
        explicit SaveBatch(SettingsStore& store) : store_(store) { ++store_.batchDepth_; }
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        SettingsStore& store_;
    };

    // The steps of one save, in order. Tests stop a process at one of them to show that a kill there
    // leaves the old or the new file; the game never sets the hook. Not thread-safe.
    enum class SaveStep { TempFileCreated, TempFileWritten, TempFileSynced, Renamed, FolderSynced };
    using SaveStepHook = void (*)(SaveStep);
    static void setSaveStepHook(SaveStepHook hook);

private:
    explicit SettingsStore(std::filesystem::path file);
    void load();
    // False when the file could not be moved.
    bool moveAside(std::string_view reason, std::string_view outcome = "starting on defaults");
    // Answers whether the value changed (or must go out again after a failed save).
    bool store(std::string_view key, int value);
    // Saves now, or when the last open batch ends.
    void persistOrDefer();
    void persist();

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    std::string saveProblem_;  // set from a failed save (reported) until one works
    std::string savingOff_;    // set: this run never saves
    int batchDepth_ = 0;
    bool unsaved_ = false;  // changed inside a batch
};

}  // namespace engine::storage
