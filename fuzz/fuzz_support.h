#pragma once
// What every fuzzer shares: the input as text, a quiet log, and an engine whose resources come from a
// scratch folder that each input is written into, so a parser reads it the way the game does (through
// the resource store and the file system). Scratch folders live under the temporary folder ($TMPDIR).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "engine/storage/storage_service.h"

namespace fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Every rejected input logs a line: the lines are still made, but go nowhere.
inline void quietLog() {
    engine::log::clearSinks();
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ravo-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Replaces the file at `relative` with `bytes`.
    void write(const std::string& relative, std::string_view bytes) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::FILE* out = std::fopen(file.c_str(), "wb");
        if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() ||
            std::fclose(out) != 0) {
            std::perror(file.c_str());
            std::abort();
        }
    }

    // A folder of the project's resources, visible (read only) under the same name here.
    void linkProjectFolder(const std::string& relative) const {
        std::filesystem::create_directory_symlink(
            std::filesystem::path(RAVO_SOURCE_DIR) / "resources" / relative, path_ / relative);
    }

private:
    std::filesystem::path path_;
};

class RecordingOpener : public engine::device::LinkOpener {
public:
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// Lives for the whole fuzzing process: made on the first input.
class FuzzEngine {
public:
    FuzzEngine() {
        quietLog();
        engine.service<engine::storage::StorageService>().open(engine::storage::DataFolders(data.path()));
        reopenResources();
        device().setLinkOpener(opener);
        device().setEnvironment([](std::string_view) { return std::nullopt; });
    }

    engine::device::Device& device() { return engine.service<engine::device::Device>(); }
    engine::resources::ResourceService& resources() {
        return engine.service<engine::resources::ResourceService>();
    }
    // A fresh store and loader: nothing cached from the previous input.
    void reopenResources() { resources().open(root.path()); }

    ScratchFolder data;
    ScratchFolder root;
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    engine::core::Engine engine;
};

// A broken promise of the parser: libFuzzer reports it as a crash with the input that showed it.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property failed: %s\n", what);
    std::abort();
}

}  // namespace fuzz
