/*
 * Turns extensionless resource paths into files under one root folder and reads them as text or
 * JSON. A path is first checked as text by staysInsideRoot, then find tries the extensions in
 * order; locate adds the error lines that exists leaves out. loadText and loadJson chain locate
 * and readFile, and a failure is logged at the step where it happens and passed up as none. The
 * found observer is shared by all stores of the process.
 */
#include "engine/resources/resource_store.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/core/json_text.h"
#include "engine/base/regular_file.h"
#include "engine/log/log.h"

namespace engine::resources {
namespace {

constexpr std::string_view kTextExtensions[] = {".txt", ".json", ""};
constexpr std::string_view kJsonExtensions[] = {".json"};

// Judges the text of the path alone, without touching the disk. Parts are compared whole: "a/../b"
// is refused although it would end up inside the root, while "a..b" is an ordinary name.
bool staysInsideRoot(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    std::filesystem::path relative(path);
    if (relative.has_root_path()) return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

// For error lines: the text extensions come out as ".txt, .json, no extension".
std::string describe(std::span<const std::string_view> extensions) {
    std::string out;
    for (std::string_view ext : extensions) {
        if (!out.empty()) out += ", ";
        out += ext.empty() ? std::string_view("no extension") : ext;
    }
    return out;
}

// Fixes a relative folder against the current directory now, so a later change of directory does
// not move the root. If that fails, the path is used as given.
std::filesystem::path absoluteOrSame(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path result = std::filesystem::absolute(path, ec);
    return ec ? path : result.lexically_normal();
}

// The error_code overload makes an unreadable or missing path count as no folder instead of
// throwing.
bool isFolder(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// Text resources are small; a file past this is not one of the game's own.
constexpr size_t kMaxTextBytes = 16 * 1024 * 1024;

std::optional<std::string> readFile(const std::filesystem::path& file) {
    base::FileBytes read = base::readRegularFile(file, kMaxTextBytes);
    if (auto* problem = std::get_if<base::FileProblem>(&read)) {
        log::error(fmt::format("resources: cannot read {}: {}", file.string(), problem->reason));
        return std::nullopt;
    }
    // Moves the text out of the local variant, which saves copying a file of up to 16 MiB.
    return std::move(std::get<std::string>(read));
}

// A static inside a function is created on first use, so the observer can be set at any point of
// start-up. An empty function means nobody is listening.
ResourceStore::FoundObserver& foundObserver() {
    static ResourceStore::FoundObserver observer;
    return observer;
}

}  // namespace

void ResourceStore::setFoundObserver(FoundObserver observer) { foundObserver() = std::move(observer); }

ResourceStore::ResourceStore(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> ResourceStore::findRoot(
    const std::optional<std::filesystem::path>& explicitRoot) {
    if (explicitRoot) {
        if (isFolder(*explicitRoot)) return absoluteOrSame(*explicitRoot);
        log::error(fmt::format("resources: the folder given by --resources does not exist: {}",
                               explicitRoot->string()));
        return std::nullopt;
    }
    // A variable that is set but empty counts as unset and falls through to the folders below.
    if (const char* fromEnvironment = std::getenv("RAVO_RESOURCES"); fromEnvironment && *fromEnvironment) {
        std::filesystem::path folder(fromEnvironment);
        if (isFolder(folder)) return absoluteOrSame(folder);
        log::error(
            fmt::format("resources: the folder named by RAVO_RESOURCES does not exist: {}", folder.string()));
        return std::nullopt;
    }
    std::string tried;
    // An installed game finds its resources beside its own program (prefix/bin → prefix/share), so
    // it still works when the prefix moves; a program in the build tree uses the source tree.
    std::error_code ec;
    // With the program at /prefix/bin/game, taking the parent twice gives /prefix, and the folder
    // tried is /prefix/share/ravogame/resources. If the link cannot be read, this candidate is
    // skipped and left out of the error line.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        std::filesystem::path besideProgram = exe.parent_path().parent_path() / "share/ravogame/resources";
        if (isFolder(besideProgram)) return besideProgram;
        // The trailing comma is fine because the source tree is appended next in every case that
        // gets that far.
        tried = besideProgram.string() + ", ";
    }
    std::filesystem::path sourceTree = std::filesystem::path(RAVO_SOURCE_DIR) / "resources";
    if (isFolder(sourceTree)) return sourceTree;
    tried += sourceTree.string();
#ifdef RAVO_INSTALLED_RESOURCES
    if (std::filesystem::path installed(RAVO_INSTALLED_RESOURCES); isFolder(installed)) return installed;
    tried += std::string(", ") + RAVO_INSTALLED_RESOURCES;
#endif
    log::error(fmt::format("resources: no resources folder found (tried {})", tried));
    return std::nullopt;
}

// Does not check the path itself, so callers run staysInsideRoot first: joining an absolute path
// to root_ would drop root_ altogether.
std::optional<std::filesystem::path> ResourceStore::find(std::string_view path,
                                                         std::span<const std::string_view> extensions) const {
    for (std::string_view ext : extensions) {
        // The extension is appended, not swapped: loadText("notes.txt") tries notes.txt.txt, then
        // notes.txt.json, and only then notes.txt.
        const std::string relative = fmt::format("{}{}", path, ext);
        std::filesystem::path candidate = root_ / relative;
        std::error_code ec;
        // Folders do not match, so with the empty extension a folder named like the resource is
        // passed over.
        if (std::filesystem::is_regular_file(candidate, ec)) {
            // Runs for exists as well as locate, so a file that was only asked about is reported
            // too. Extensions that did not match are not.
            if (const auto& observer = foundObserver()) observer(relative);
            return candidate;
        }
    }
    return std::nullopt;
}

bool ResourceStore::exists(std::string_view path, std::span<const std::string_view> extensions) const {
    return staysInsideRoot(path) && find(path, extensions).has_value();
}

bool ResourceStore::exists(std::string_view path, std::initializer_list<std::string_view> extensions) const {
    return exists(path, std::span<const std::string_view>(extensions.begin(), extensions.size()));
}

std::optional<std::filesystem::path> ResourceStore::locate(
    std::string_view path, std::span<const std::string_view> extensions) const {
    if (!staysInsideRoot(path)) {
        log::error(fmt::format("resources: rejected path '{}': it must be relative and stay inside {}", path,
                               root_.string()));
        return std::nullopt;
    }
    if (auto file = find(path, extensions)) return file;
    log::error(fmt::format("resources: missing '{}' (tried {} under {})", path, describe(extensions),
                           root_.string()));
    return std::nullopt;
}

std::optional<std::filesystem::path> ResourceStore::locate(
    std::string_view path, std::initializer_list<std::string_view> extensions) const {
    return locate(path, std::span<const std::string_view>(extensions.begin(), extensions.size()));
}

std::optional<std::string> ResourceStore::loadText(std::string_view path) const {
    std::optional<std::filesystem::path> file = locate(path, kTextExtensions);
    if (!file) return std::nullopt;
    return readFile(*file);
}

std::optional<nlohmann::json> ResourceStore::loadJson(std::string_view path) const {
    std::optional<std::filesystem::path> file = locate(path, kJsonExtensions);
    if (!file) return std::nullopt;
    std::optional<std::string> text = readFile(*file);
    if (!text) return std::nullopt;
    auto parsed = core::parseJson(*text);
    // parseJson answers either the document or a text saying why it failed. A document that is
    // itself a JSON string is still held as json, so the two cannot be confused.
    if (auto* why = std::get_if<std::string>(&parsed)) {
        log::error(fmt::format("resources: malformed JSON in '{}' ({}): {}", path, file->string(), *why));
        return std::nullopt;
    }
    return std::move(std::get<nlohmann::json>(parsed));
}

}  // namespace engine::resources
