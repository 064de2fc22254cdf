#include "engine/storage/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace engine::storage {
namespace {

std::string why(const char* step, int code) {
    return std::string(step) + ": " + std::strerror(code);
}

std::string tempNameBeside(const std::string& path) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string suffix;
    for (uint64_t bits = random(), i = 0; i < 12; ++i, bits >>= 4) suffix += kHex[bits & 15];
    return path + "." + suffix + ".tmp";
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(wrote));
    }
    return true;
}

}  // namespace

PathKind pathKind(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return PathKind::Missing;
    if (S_ISREG(info.st_mode)) return PathKind::File;
    if (S_ISDIR(info.st_mode)) return PathKind::Folder;
    return PathKind::Other;
}

SmallFileRead readSmallFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so a pipe put in the file's place cannot hang the frame thread.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return {std::nullopt, why("open", errno)};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        return {std::nullopt, why("stat", code)};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return {std::nullopt, S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file"};
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int code = errno;
            ::close(fd);
            return {std::nullopt, why("read", code)};
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
            ::close(fd);
            return {std::nullopt, "longer than " + std::to_string(maxBytes) + " bytes"};
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return {std::move(bytes), {}};
}

std::string replaceFileAtomically(const std::string& path, std::string_view bytes) {
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = tempNameBeside(path);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return why("create temp file", errno);
    }
    if (fd < 0) return "create temp file: every name tried exists";
    const auto fail = [&](const char* step, int code) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return why(step, code);
    };
    if (!writeAll(fd, bytes)) return fail("write", errno);
    if (::fsync(fd) != 0) return fail("fsync", errno);
    if (::close(fd) != 0) {
        fd = -1;
        return fail("close", errno);
    }
    fd = -1;
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno);
    // The rename is durable only once the folder entry is on disk too.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

std::string ensureFolder(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return {};
    std::filesystem::create_directories(path, ec);
    if (ec) return "create folder: " + ec.message();
    return {};
}

}  // namespace engine::storage
