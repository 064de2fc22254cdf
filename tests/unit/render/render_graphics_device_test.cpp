/*
 * Lays out a fake /dev folder for each case and asks hasGraphicsDevice about it, so the answer
 * does not depend on the machine running the test. The fixture owns that folder and remembers
 * LIBGL_ALWAYS_SOFTWARE, which the test changes for the whole process, and its destructor undoes
 * both.
 */
#include "engine/render/sdl/graphics_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct DeviceCase {
    const char* name;
    std::vector<std::string> entries;  // under the fake /dev
    const char* forceSoftware;         // LIBGL_ALWAYS_SOFTWARE, or null for unset
    bool expected;
};

class RenderGraphicsDevice : public ::testing::TestWithParam<DeviceCase> {
protected:
    RenderGraphicsDevice()
        : devices_(fs::temp_directory_path() / ("ravo_dev_" + std::to_string(::getpid()))) {
        fs::create_directories(devices_);
        // Copied into a string, because a later setenv may invalidate the pointer getenv returned.
        if (const char* was = std::getenv("LIBGL_ALWAYS_SOFTWARE")) saved_ = was;
    }
    ~RenderGraphicsDevice() override {
        fs::remove_all(devices_);
        if (saved_)
            ::setenv("LIBGL_ALWAYS_SOFTWARE", saved_->c_str(), 1);
        else
            ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
    }
    fs::path devices_;
    // Empty when the variable was not set, which is not the same as set to empty text.
    std::optional<std::string> saved_;
};

TEST_P(RenderGraphicsDevice, ToldFromTheDeviceNodesAlone) {
    const DeviceCase& c = GetParam();
    for (const std::string& entry : c.entries) {
        // An entry such as dri/card0 needs its subfolder before the file can be created.
        fs::create_directories((devices_ / entry).parent_path());
        std::ofstream(devices_ / entry).put('\0');
    }
    if (c.forceSoftware)
        ::setenv("LIBGL_ALWAYS_SOFTWARE", c.forceSoftware, 1);
    else
        ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
    EXPECT_EQ(engine::render::hasGraphicsDevice(devices_.string()), c.expected);
}

// With Mesa the render node decides, as card0 alone is not enough. The last two cases have the
// same node and differ only in the variable, where 0 counts as not forced.
INSTANTIATE_TEST_SUITE_P(
    Machines, RenderGraphicsDevice,
    ::testing::Values(DeviceCase{"NoDevicesAtAll", {}, nullptr, false},
                      DeviceCase{"OnlyADisplayNodeNoRenderNode", {"dri/card0"}, nullptr, false},
                      DeviceCase{"MesaRenderNode", {"dri/card0", "dri/renderD128"}, nullptr, true},
                      DeviceCase{"NvidiaDriver", {"nvidia0", "nvidiactl"}, nullptr, true},
                      DeviceCase{"ForcedToSoftware", {"dri/renderD128"}, "1", false},
                      DeviceCase{"ForcingSwitchedOff", {"dri/renderD128"}, "0", true}),
    [](const testing::TestParamInfo<DeviceCase>& param) { return std::string(param.param.name); });

}  // namespace
