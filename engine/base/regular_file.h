#pragma once
// Reading and writing files that may come from outside the game: a data folder another user can plant
// links in, a script or a resource that is really a FIFO or a device. Reads never block and never run
// past a cap; writes never follow a planted link and never replace anything but a regular file.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace engine::base {

struct FileProblem {
    enum class Kind { Missing, NoPermission, NotRegular, TooLarge, ReadFailed } kind;
    std::string reason;  // for a line: "is not a regular file (a FIFO)", "No such file or directory"
};

using FileBytes = std::variant<std::string, FileProblem>;

enum class Links { Follow, Refuse };

// The whole file when it is a regular file of at most maxBytes. Opened without blocking, so a FIFO or
// a device in its place is refused at once instead of stalling the game.
FileBytes readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                          Links links = Links::Follow);
// Everything an open descriptor gives (standard input) up to maxBytes; more is TooLarge.
FileBytes readUpTo(int fd, std::size_t maxBytes);

// A descriptor to append to, or -1 with `error` set: the file is created when absent, and a link or
// anything but a regular file in its place is refused.
int openForAppend(const std::filesystem::path& file, std::string& error);

// Replaces `file` with `bytes` so that a reader sees the old or the new content, never a part: a temp
// file created exclusively beside it (never through a link), written, flushed to disk, closed, then
// renamed over it. A `file` that exists but is not a regular file (a link, a device) is left alone.
// The empty text when it went well, else why not ("write: No space left on device").
std::string replaceFile(const std::filesystem::path& file, std::string_view bytes);

// "is not a regular file (a FIFO)" for what lstat/stat answered; empty for a regular file.
std::string notRegularReason(unsigned mode);

}  // namespace engine::base
