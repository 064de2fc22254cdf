/*
 * Reads, appends to and replaces regular files, turning system errors into reasons fit for a
 * message. Reading and appending open first and then examine the descriptor with fstat, so the
 * check applies to the very object that will be used, even if the path is swapped meanwhile.
 * Replacing goes through a temp file in the same folder, since rename works only within one file
 * system. On failure, descriptors opened here are closed and the temp file is unlinked.
 */
#include "engine/base/regular_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::base {
namespace {

std::string errnoText(int code) {
    return std::strerror(code);
}

// ELOOP is what open gives for a link under O_NOFOLLOW, so it is reported as the wrong kind of
// file, not as a failed read.
FileProblem problemOf(int code) {
    if (code == ENOENT || code == ENOTDIR) return {FileProblem::Kind::Missing, errnoText(code)};
    if (code == EACCES || code == EPERM) return {FileProblem::Kind::NoPermission, errnoText(code)};
    if (code == ELOOP) return {FileProblem::Kind::NotRegular, "is not a regular file (a link)"};
    return {FileProblem::Kind::ReadFailed, errnoText(code)};
}

// write may take only part of the data, so the rest is offered again, and a call interrupted by a
// signal is repeated. On false, errno still holds the cause for the caller.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string notRegularReason(unsigned mode) {
    if (S_ISREG(mode)) return {};
    const char* what = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                       : S_ISLNK(mode)  ? "a link"
                                        : "not a file";
    return fmt::format("is not a regular file ({})", what);
}

// Leaves the descriptor open; closing it is up to the caller.
FileBytes readUpTo(int fd, std::size_t maxBytes) {
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return bytes;
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileProblem{FileProblem::Kind::ReadFailed, errnoText(errno)};
        }
        // Checked before appending, so the text never grows past the cap. Exactly maxBytes is
        // accepted; one byte more discards everything read so far.
        if (bytes.size() + static_cast<size_t>(n) > maxBytes)
            return FileProblem{FileProblem::Kind::TooLarge,
                               fmt::format("is larger than the limit of {} bytes", maxBytes)};
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

FileBytes readRegularFile(const std::filesystem::path& file, std::size_t maxBytes, Links links) {
    // O_NONBLOCK keeps open from waiting for a FIFO's writer, and O_NOCTTY keeps a terminal from
    // becoming the controlling one. O_NOFOLLOW guards only the last part of the path; links among
    // the folders are still followed.
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::Refuse ? O_NOFOLLOW : 0);
    const int fd = ::open(file.c_str(), flags);
    if (fd < 0) return problemOf(errno);
    struct stat info {};
    FileBytes result;
    if (::fstat(fd, &info) != 0) {
        result = problemOf(errno);
    } else if (!S_ISREG(info.st_mode)) {
        // The kind is tested before the size, because st_size says nothing useful about a FIFO or
        // a device.
        result = FileProblem{FileProblem::Kind::NotRegular, notRegularReason(info.st_mode)};
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result = FileProblem{FileProblem::Kind::TooLarge,
                             fmt::format("is larger than the limit of {} bytes", maxBytes)};
    } else {
        // The size may still change under us; the cap holds while reading too.
        result = readUpTo(fd, maxBytes);
    }
    ::close(fd);
    return result;
}

int openForAppend(const std::filesystem::path& file, std::string& error) {
    const int fd = ::open(
        file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A link is refused (ELOOP), a FIFO without a reader too (ENXIO): say what stands there.
        const int code = errno;
        // The lstat below can overwrite errno, hence the copy taken above.
        struct stat info {};
        error = ::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode) ? notRegularReason(info.st_mode)
                                                                            : errnoText(code);
        return -1;
    }
    // The open can also succeed on something else, such as a FIFO that has a reader, so the
    // descriptor is checked before it is handed out.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errnoText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = notRegularReason(info.st_mode);
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

std::string replaceFile(const std::filesystem::path& file, std::string_view bytes) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return notRegularReason(info.st_mode);

    std::filesystem::path temp;
    int fd = -1;
    // A name someone else put there (a planted link, a leftover) is never opened: the next one is tried.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // Process id and attempt make the name: for "save.dat" in process 812 the first try is
        // "save.dat.tmp-812-0". O_EXCL fails with EEXIST on a taken name, and only that error
        // leads to another try.
        temp = file;
        temp += fmt::format(".tmp-{}-{}", ::getpid(), attempt);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return "create temp file: " + errnoText(errno);
    }
    // Reached without a descriptor only when all 100 names were taken, so the reason is EEXIST.
    if (fd < 0) return "create temp file: " + errnoText(EEXIST);
    // Takes the error code as an argument because the unlink here may change errno.
    auto fail = [&](std::string_view step, int code) {
        ::unlink(temp.c_str());
        return fmt::format("{}: {}", step, errnoText(code));
    };
    if (!writeAll(fd, bytes)) {
        // Saved before close, which could replace it with an error of its own.
        const int code = errno;
        ::close(fd);
        return fail("write", code);
    }
    // The content has to reach the disk before the rename, or a crash could leave the new name on
    // an empty or partial file.
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail("fsync", code);
    }
    if (::close(fd) != 0) return fail("close", errno);
    // Checked again just before the rename: what was a file a moment ago may have been swapped.
    if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        ::unlink(temp.c_str());
        return notRegularReason(info.st_mode);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("rename", errno);
    std::filesystem::path folder = file.parent_path();
    // A bare file name has no parent path, and opening an empty path would fail; the folder is
    // then the current one.
    if (folder.empty()) folder = ".";
    if (const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);  // best effort: the content is already safe on disk
        ::close(dirFd);
    }
    return {};
}

}  // namespace engine::base
