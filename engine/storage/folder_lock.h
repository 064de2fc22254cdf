#pragma once
// An advisory lock on a data folder, held while the game runs, so that two games on one folder do not
// write over each other's progress. The lock goes with the process: a killed game leaves none behind.
#include <filesystem>
#include <string>

namespace engine::storage {

class FolderLock {
public:
    enum class Outcome { Held, HeldByAnother, Unavailable };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;

    // Unavailable (with why in `problem()`) when the folder cannot hold a lock file: a read-only
    // folder, a link planted in the lock file's place. Never waits.
    static FolderLock take(const std::filesystem::path& folder);

    Outcome outcome() const { return outcome_; }
    const std::string& problem() const { return problem_; }

    static constexpr const char* kFileName = "game.lock";

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    std::string problem_;
};

}  // namespace engine::storage
