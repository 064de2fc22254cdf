#include "engine/storage/stored_settings.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/regular_file.h"

namespace engine::storage {
namespace {

std::string errnoText(int code) {
    return std::strerror(code);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Renames without ever replacing an existing file, so earlier corrupt copies stay intact.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot refuse a replace by itself: check first (the store owns this folder).
    std::error_code ec;
    if (std::filesystem::exists(to, ec) || ec) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

StoredText readStoredSettings(const std::filesystem::path& file, std::size_t maxBytes) {
    // A link or a FIFO planted in the file's place is never followed or waited on.
    base::FileBytes read = base::readRegularFile(file, maxBytes, base::Links::Refuse);
    if (auto* text = std::get_if<std::string>(&read)) return {StoredText::Kind::Found, std::move(*text), {}};
    auto& problem = std::get<base::FileProblem>(read);
    using Kind = base::FileProblem::Kind;
    switch (problem.kind) {
        case Kind::Missing:
            return {StoredText::Kind::Missing, {}, {}};
        case Kind::NoPermission:
            return {StoredText::Kind::NoPermission, {}, std::move(problem.reason)};
        case Kind::ReadFailed:
            return {StoredText::Kind::Unreadable, {}, "cannot read: " + problem.reason};
        case Kind::NotRegular:
        case Kind::TooLarge:
            break;
    }
    return {StoredText::Kind::Unreadable, {}, std::move(problem.reason)};
}

MoveAside moveStoredSettingsAside(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += fmt::format(".corrupt-{}", n);
        if (renameNoReplace(file, aside)) return {true, aside.string(), {}};
        if (errno != EEXIST) return {false, {}, errnoText(errno)};
    }
}

std::string replaceStoredSettings(const std::filesystem::path& file, std::string_view text,
                                  void (*reached)(SettingsStore::SaveStep)) {
    using SaveStep = SettingsStore::SaveStep;
    std::filesystem::path temp = file;
    temp += ".tmp";
    auto fail = [&](std::string_view step, int code, bool removeTemp) {
        if (removeTemp) ::unlink(temp.c_str());
        return fmt::format("{}: {}", step, errnoText(code));
    };

    // Created afresh, never through a link: a temp file left by a kill (or planted) is removed first.
    const int createFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), createFlags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
        fd = ::open(temp.c_str(), createFlags, 0644);
    if (fd < 0) return fail("create temp file", errno, false);
    reached(SaveStep::TempFileCreated);
    if (!writeAll(fd, text)) {
        int code = errno;
        ::close(fd);
        return fail("write", code, true);
    }
    reached(SaveStep::TempFileWritten);
    if (::fsync(fd) != 0) {
        int code = errno;
        ::close(fd);
        return fail("fsync", code, true);
    }
    if (::close(fd) != 0) return fail("close", errno, true);
    reached(SaveStep::TempFileSynced);
    // Only a file is ever replaced: a link, device or folder put in its place stays as it is.
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        ::unlink(temp.c_str());
        return file.filename().string() + " " + base::notRegularReason(info.st_mode);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("rename", errno, true);
    reached(SaveStep::Renamed);

    // The rename is durable only once the folder entry is on disk too.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return fail("open folder", errno, false);
    int syncResult = ::fsync(dirFd);
    int code = errno;
    ::close(dirFd);
    if (syncResult != 0 && code != EINVAL) return fail("fsync folder", code, false);
    reached(SaveStep::FolderSynced);
    return {};
}

}  // namespace engine::storage
