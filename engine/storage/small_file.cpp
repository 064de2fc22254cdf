/*
 * Reports file-system outcomes as plain values, an enum or an error text that is empty on success,
 * with reading and replacing handed straight to the base functions.
 */
#include "engine/storage/small_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <variant>

#include "engine/base/regular_file.h"

namespace engine::storage {

// stat follows links, so a link to a regular file answers File, and a dangling one answers Missing
// like every other stat failure.
PathKind pathKind(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return PathKind::Missing;
    if (S_ISREG(info.st_mode)) return PathKind::File;
    if (S_ISDIR(info.st_mode)) return PathKind::Folder;
    return PathKind::Other;
}

SmallFileRead readSmallFile(const std::string& path, std::size_t maxBytes) {
    base::FileBytes read = base::readRegularFile(path, maxBytes);
    if (auto* problem = std::get_if<base::FileProblem>(&read)) return {std::nullopt, problem->reason};
    return {std::move(std::get<std::string>(read)), {}};
}

std::string replaceFileAtomically(const std::string& path, std::string_view bytes) {
    return base::replaceFile(path, bytes);
}

std::string ensureFolder(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return {};
    // Success clears `ec`, so an error left by the check above is not reported.
    std::filesystem::create_directories(path, ec);
    if (ec) return "create folder: " + ec.message();
    return {};
}

}  // namespace engine::storage
