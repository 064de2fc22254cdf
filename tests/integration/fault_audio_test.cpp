// No sound device at all (no sound card, no sound server): the game goes on silently after one line,
// and the libraries under it add none of their own to stderr.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/log/log.h"
#include "integration/game_process.h"

namespace {

using engine::audio::AudioSettings;
using engine::audio::AudioSystem;
using engine::audio::OutputMode;
using fault_test::EnvChanges;

constexpr const char* kSilentLine = "audio: no sound output (no default device); the game goes on silently";

struct NoDevice {
    const char* name;
    const char* drivers;  // ALSOFT_DRIVERS: the only drivers OpenAL Soft tries
};

void PrintTo(const NoDevice& c, std::ostream* os) {
    *os << c.name;
}

// No sound server to reach and an ALSA configuration without any card, whatever the machine has.
EnvChanges withoutSoundDevices(const NoDevice& device) {
    return {{"ALSOFT_DRIVERS", device.drivers},
            {"PULSE_SERVER", "unix:/dev/null/no-sound-server"},
            {"ALSA_CONFIG_PATH", "/dev/null"}};
}

// Runs in a fresh copy of this program: OpenAL reads its driver list once per process.
[[noreturn]] void openDefaultDevice(const EnvChanges& env) {
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value->c_str(), 1);
    engine::log::Capture log;
    AudioSystem system(AudioSettings{.mode = OutputMode::Device});
    auto& channel = system.createChannel();
    engine::audio::PcmData pcm{48000, 1, std::vector<std::int16_t>(4800, 1000)};  // 0.1 s
    channel.setClip(engine::audio::AudioClip::fromPcm("beep", std::move(pcm)));
    channel.play();
    for (int frame = 0; frame < 2; ++frame) system.advance(1.0 / 30.0);
    const bool playing = channel.isPlaying();
    for (int frame = 0; frame < 2; ++frame) system.advance(1.0 / 30.0);
    const bool finished = !channel.isPlaying();
    system.awaitOutput();

    for (const auto& line : log.texts()) std::fprintf(stderr, "log: %s\n", line.c_str());
    const bool ok = system.output().mode == OutputMode::Silent && log.texts().size() == 1 &&
                    log.texts()[0] == kSilentLine && playing && finished;
    std::fprintf(stderr, ok ? "silent as expected\n" : "not as expected\n");
    std::_Exit(ok ? 0 : 1);
}

class FaultAudioWithout : public testing::TestWithParam<NoDevice> {};

TEST_P(FaultAudioWithout, TheDefaultDeviceIsSilenceAfterOneLine) {
    const EnvChanges env = withoutSoundDevices(GetParam());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Channels keep time in silence; stderr holds the log line and nothing from the sound libraries.
    EXPECT_EXIT(
        openDefaultDevice(env), testing::ExitedWithCode(0),
        testing::AllOf(testing::HasSubstr("silent as expected"), testing::Not(testing::HasSubstr("ALSA"))));
}

// Windowed: the game asks for the real device there.
TEST_P(FaultAudioWithout, WindowedGameRunsOnWithOneLine) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display (tools/check runs the suite under xvfb-run)";
    fault_test::ScratchFolder folder("audio");
    EnvChanges env = withoutSoundDevices(GetParam());
    env["SDL_VIDEODRIVER"] = "x11";
    const auto run =
        fault_test::runGame({"--no-intro", "--software-renderer", "--debug", "--quit-after-frames", "60",
                             "--data-dir", (folder.path() / "data").string()},
                            folder.path(), env);
    ASSERT_TRUE(run.exitCode) << testing::PrintToString(run);
    EXPECT_EQ(*run.exitCode, 0) << testing::PrintToString(run);
    EXPECT_EQ(fault_test::linesWith(run.err, "audio:"), std::vector<std::string>{kSilentLine}) << run.err;
    EXPECT_TRUE(fault_test::linesWith(run.err, "ALSA").empty()) << run.err;
    EXPECT_TRUE(fault_test::linesWith(run.err, "[error]").empty()) << run.err;
}

INSTANTIATE_TEST_SUITE_P(, FaultAudioWithout,
                         testing::Values(NoDevice{"AnyDriver", "no-such-driver"},
                                         NoDevice{"SoundServerOrCard", "pulse,alsa"}),
                         [](const testing::TestParamInfo<NoDevice>& c) { return std::string(c.param.name); });

}  // namespace
