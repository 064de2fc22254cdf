#pragma once
// A running engine for game tests: settings in a fresh temporary folder, a wall clock the test sets,
// resources from a temporary folder the test fills (or the project's own), and a link opener that
// records what it was asked to open.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/device/wall_clock.h"
#include "engine/resources/resource_service.h"
#include "engine/storage/storage_service.h"
#include "unit/support/temp_folder.h"

namespace game_test {

// The tests' one temporary-folder helper, under the name the game tests use.
using TempFolder = test_support::TempFolder;

class SetWallClock : public engine::device::WallClock {
public:
    Instant now() const override { return now_; }
    std::chrono::seconds utcOffsetAt(Instant) const override { return offset_; }

    // The current time as read on the local dial.
    void setLocal(int year, int month, int day, int hour = 12) {
        using namespace std::chrono;
        const sys_days date{std::chrono::year(year) / month / day};
        now_ = Instant(date.time_since_epoch() + hours(hour) - offset_);
    }
    void setOffset(std::chrono::seconds offset) { offset_ = offset; }

private:
    Instant now_{};
    std::chrono::seconds offset_{0};
};

class RecordingOpener : public engine::device::LinkOpener {
public:
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

inline std::filesystem::path projectResources() {
    return std::filesystem::path(RAVO_SOURCE_DIR) / "resources";
}

class GameTestEngine {
public:
    GameTestEngine() {
        engine.service<engine::storage::StorageService>().open(engine::storage::DataFolders(data.path()));
        engine.service<engine::resources::ResourceService>().open(resources.path());
        device().setClock(clock);
        device().setLinkOpener(opener);
        device().setEnvironment([](std::string_view) { return std::nullopt; });
    }

    engine::device::Device& device() { return engine.service<engine::device::Device>(); }
    engine::storage::SettingsStore& settings() {
        return engine.service<engine::storage::StorageService>().settings();
    }
    void useProjectResources() {
        engine.service<engine::resources::ResourceService>().open(projectResources());
    }

    TempFolder data;
    TempFolder resources;
    std::shared_ptr<SetWallClock> clock = std::make_shared<SetWallClock>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    engine::core::Engine engine;
};

}  // namespace game_test
