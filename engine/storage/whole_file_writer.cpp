/*
 * Writes the bytes to a fresh temporary beside the target, then syncs, closes and renames it, and
 * last syncs the folder. The order carries the guarantee: renaming before the sync could leave the
 * target's name on data that never reached the disk. Failures up to the rename remove the
 * temporary.
 */
#include "engine/storage/whole_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::storage {
namespace {

// Names already taken (by an earlier crash, or planted) are skipped; beyond this many, give up.
constexpr int kAttempts = 16;

// "a.json" gives ".", "/a.json" gives "/", and "/x/a.json" gives "/x".
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take only part: if 4 of 10 bytes go out, the next round offers the other 6.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

// For "a.json" in process 42, try 0 gives "a.json.tmp42" and try 1 "a.json.tmp42.1".
std::string temporaryNameFor(const std::string& path, int attempt) {
    std::string name = path + ".tmp" + std::to_string(::getpid());
    if (attempt > 0) name += "." + std::to_string(attempt);
    return name;
}

bool replaceWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& reason) {
    if (path.empty()) {
        reason = "no file named";
        return false;
    }
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        temp = temporaryNameFor(path, attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a taken name is worth another try; other errors end the loop at once.
        if (fd < 0 && errno != EEXIST && errno != ELOOP) break;
    }
    if (fd < 0) {
        reason = std::string("cannot create a temporary file beside it: ") +
                 (errno == EEXIST || errno == ELOOP ? "every name is taken" : std::strerror(errno));
        return false;
    }
    // The reason is built first, since close and unlink may overwrite errno.
    const auto fail = [&](const char* step) {
        reason = std::string(step) + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (!writeAll(fd, bytes)) return fail("write");
    if (::fsync(fd) != 0) return fail("fsync");
    const int closed = ::close(fd);
    // Cleared before the check so that `fail` does not close the descriptor a second time.
    fd = -1;
    if (closed != 0) return fail("close");
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");
    // The new name is durable only once the folder entry is on disk too; some file systems cannot
    // flush a folder (EINVAL), which leaves the rename as durable as they make it.
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        const int synced = ::fsync(folder);
        const int code = errno;
        ::close(folder);
        // The rename has already happened here, so the target holds the new bytes even when this
        // answers false.
        if (synced != 0 && code != EINVAL) {
            reason = std::string("fsync folder: ") + std::strerror(code);
            return false;
        }
    }
    return true;
}

}  // namespace engine::storage
