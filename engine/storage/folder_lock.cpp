/*
 * Takes an exclusive flock on a file in the folder and keeps its descriptor open as the lock
 * itself. Closing that descriptor, on destruction or assignment, releases it; the file stays
 * behind, and its mere presence locks nothing.
 */
#include "engine/storage/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/base/regular_file.h"

namespace engine::storage {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so only one object ever closes the descriptor.
FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outcome_(other.outcome_), problem_(std::move(other.problem_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        outcome_ = other.outcome_;
        problem_ = std::move(other.problem_);
    }
    return *this;
}

FolderLock FolderLock::take(const std::filesystem::path& folder) {
    // Starts as Unavailable, so the failure paths below need only fill in the problem.
    FolderLock lock;
    const std::filesystem::path file = folder / kFileName;
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        lock.problem_ = errno == ELOOP ? "is not a regular file (a link)" : std::strerror(errno);
        return lock;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        lock.problem_ = base::notRegularReason(info.st_mode);
        ::close(fd);
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            lock.outcome_ = Outcome::HeldByAnother;
        } else {
            lock.problem_ = std::strerror(code);
        }
        return lock;
    }
    lock.fd_ = fd;
    lock.outcome_ = Outcome::Held;
    return lock;
}

}  // namespace engine::storage
