/*
 * Tests sound playback against a running engine with short generated tones. A sound manager owns a
 * row of channels for effects and a separate one for music; an effect takes the lowest idle
 * channel, and two independent on/off switches mute the groups and are kept in the settings store.
 * Each test builds an engine on the fixture's temporary folders, calls start() to create the
 * manager and run its first frame, and then advances time frame by frame. Anything that should
 * influence the start, such as a stored switch, must be written before start().
 */
#include "src/foundation/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/core/component_types.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "engine/storage/storage_service.h"
#include "unit/game/support/game_test_support.h"
#include "unit/game/support/sound_test_support.h"

using engine::audio::AudioChannel;
using engine::audio::AudioService;
using game::foundation::SoundManager;

namespace {

// A running engine on its own data and resources folders, with three clips: "long" (1 s), "short"
// (0.05 s: it ends in the second frame after it starts) and "loop" (0.1 s).
class SoundEngine {
public:
    // Both folders are opened here, ahead of start(), because the manager's first frame already
    // reads the stored switches.
    SoundEngine(const std::filesystem::path& data, const std::filesystem::path& resources) {
        engine.service<engine::storage::StorageService>().open(engine::storage::DataFolders(data));
        engine.service<engine::resources::ResourceService>().open(resources);
    }
    engine::storage::SettingsStore& settings() {
        return engine.service<engine::storage::StorageService>().settings();
    }
    // Creates the manager and runs its first frame, where the stored switches are restored.
    SoundManager& start() {
        SoundManager* manager = SoundManager::Instance();
        engine.step();
        return *manager;
    }
    // Tests measure time in frames of 1/30 s: a 0.05 s clip lasts one and a half of them and a 0.1
    // s clip three.
    void steps(int frames) {
        for (int i = 0; i < frames; ++i) engine.step();
    }

    engine::core::Engine engine;
};

class SoundManagerTest : public ::testing::Test {
protected:
    // The clips exist before an engine is built, so every test in the fixture can play them by
    // file name without the extension.
    SoundManagerTest() {
        sound_test::writeTone(resources.path() / "Sound/long.wav", 1.0);
        sound_test::writeTone(resources.path() / "Sound/short.wav", 0.05);
        sound_test::writeTone(resources.path() / "Sound/loop.wav", 0.1);
    }
    // Engines made in one test share the same two folders, which is how a second one sees what the
    // first has stored.
    std::unique_ptr<SoundEngine> newEngine() {
        return std::make_unique<SoundEngine>(data.path(), resources.path());
    }

    game_test::TempFolder data;
    game_test::TempFolder resources;
};

// A refused play becomes -1, so it shows up in the comparison instead of crashing the test.
std::vector<int> indices(const std::vector<AudioChannel*>& channels) {
    std::vector<int> out;
    for (const AudioChannel* c : channels) out.push_back(c ? c->index() : -1);
    return out;
}

}  // namespace

TEST_F(SoundManagerTest, CreatesTenEffectChannelsAndOneMusicChannelThatSurviveSceneLoads) {
    auto game = newEngine();
    game->engine.registerScene("Other", [](engine::core::Scene&) { return true; });
    SoundManager& manager = game->start();
    ASSERT_EQ(manager.audioChannels.size(), 10u);
    for (size_t i = 0; i < manager.audioChannels.size(); ++i)
        EXPECT_EQ(manager.audioChannels[i]->index(), static_cast<int>(i)) << "creation order";
    ASSERT_TRUE(manager.musicChannel);
    // The music channel is made after the ten effect channels, numbered 0 to 9, so it gets index
    // 10 and the total is 11.
    EXPECT_EQ(manager.musicChannel->index(), 10);
    EXPECT_EQ(game->engine.service<AudioService>().system().channelCount(), 11u);

    ASSERT_TRUE(game->engine.loadScene("Other"));
    game->steps(1);
    EXPECT_EQ(SoundManager::Instance(), &manager);
    EXPECT_TRUE(manager.musicChannel);
    EXPECT_EQ(game->engine.service<AudioService>().system().channelCount(), 11u) << "no channel made twice";
}

TEST_F(SoundManagerTest, SceneDataSetsTheChannelCount) {
    auto game = newEngine();
    const auto document = nlohmann::json::parse(R"({"roots": [{"name": "SoundManager", "components": [
        {"type": "SoundManager", "fields": {"audioChannelCount": 3}}]}]})");
    engine::resources::ResourceStore store(resources.path());
    engine::resources::SceneDataLoader loader(store);
    // The loader reads the global registry.
    SoundManager::describe(engine::core::ComponentTypes::global());
    game->engine.registerScene(
        "Main", [&](engine::core::Scene& s) { return loader.buildSceneFromJson(s, document, "Main"); });
    // The scene must load before start() asks for the manager, so that Instance() returns the
    // authored object with its three channels.
    ASSERT_TRUE(game->engine.loadScene("Main"));
    SoundManager& manager = game->start();
    EXPECT_EQ(manager.sceneObject().name(), "SoundManager") << "the authored one, not a new one";
    EXPECT_EQ(manager.audioChannels.size(), 3u);
}

TEST_F(SoundManagerTest, ConcurrentEffectsTakeTheLowestIdleChannelAndAnEleventhIsDropped) {
    auto game = newEngine();
    SoundManager& manager = game->start();
    std::vector<AudioChannel*> taken;
    // The fourth play uses the short clip, so channel 3 is the first to become free again while
    // the others go on for a second.
    for (int i = 0; i < 10; ++i) taken.push_back(manager.PlayAudio(i == 3 ? "short" : "long", false, 1));
    EXPECT_EQ(indices(taken), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(manager.FindAudioChannel(), nullptr);

    // Begins after the ten accepted plays, so the single line comes from the refused eleventh.
    engine::log::Capture log;
    EXPECT_EQ(manager.PlayAudio("long", false, 1), nullptr);
    EXPECT_EQ(log.errors(), std::vector<std::string>{"null == audio source"});
    EXPECT_FALSE(manager.musicChannel->isPlaying()) << "the music channel is never borrowed";

    game->steps(1);
    EXPECT_EQ(manager.FindAudioChannel(), nullptr) << "0.05 s has not run out after one frame";
    // Two frames are about 0.067 s, which is past the short clip's 0.05 s.
    game->steps(1);
    // Looking for a channel does not reserve it, so the play that follows gets the same one.
    EXPECT_EQ(manager.FindAudioChannel(), taken[3]);
    AudioChannel* next = manager.PlayAudio("long", false, 0.25f);
    EXPECT_EQ(next, taken[3]);
    EXPECT_TRUE(next->isPlaying());
    EXPECT_EQ(next->clip()->name(), "long");
    // Volume is set by each play: this channel was used at full volume before.
    EXPECT_FLOAT_EQ(next->volume(), 0.25f);
}

TEST_F(SoundManagerTest, AMissingClipIsOneErrorLineAndLeavesTheChannelFree) {
    auto game = newEngine();
    SoundManager& manager = game->start();
    engine::log::Capture log;
    AudioChannel* channel = manager.PlayAudio("NoSuchClip", false, 1);
    ASSERT_NE(channel, nullptr) << "the channel is still handed back";
    EXPECT_EQ(log.errors().size(), 1u);
    // The first attempt left the channel idle, so the second is given the same one again.
    EXPECT_EQ(manager.PlayAudio("NoSuchClip", false, 1), channel);
    EXPECT_EQ(log.errors().size(), 1u) << "reported once, not at every play";
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_EQ(channel->clip(), nullptr);
    game->steps(2);
    EXPECT_EQ(manager.PlayAudio("long", false, 1), channel)
        << "nothing plays on it, so it is the next free one";

    // Music gets a different missing name, because a name that has been reported once stays quiet.
    log.clear();
    manager.PlayMusic("NoSuchMusic", true, 1);
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_FALSE(manager.musicChannel->isPlaying());
}

TEST_F(SoundManagerTest, AnUnreadableClipIsOneErrorLineToo) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // engine reads it.
    std::ofstream(resources.path() / "Sound/broken.wav") << "RIFF but not really";
    auto game = newEngine();
    SoundManager& manager = game->start();
    engine::log::Capture log;
    AudioChannel* channel = manager.PlayAudio("broken", false, 1);
    manager.PlayAudio("broken", false, 1);
    EXPECT_EQ(log.errors().size(), 1u);
    ASSERT_NE(channel, nullptr);
    EXPECT_FALSE(channel->isPlaying());
}

TEST_F(SoundManagerTest, OggClipsPlayLikeWavClips) {
    // RAVO_SOURCE_DIR is defined outside this file. The copy is played as "vorbis", so the manager
    // has to find the .ogg file from the bare name.
    std::filesystem::copy_file(std::filesystem::path(RAVO_SOURCE_DIR) / "tests/fixtures/audio/tone_mono.ogg",
                               resources.path() / "Sound/vorbis.ogg");
    auto game = newEngine();
    SoundManager& manager = game->start();
    AudioChannel* channel = manager.PlayAudio("vorbis", false, 1);
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->isPlaying());
}

TEST_F(SoundManagerTest, SwitchingOffMutesWithoutStoppingAndIsStoredAtOnce) {
    auto game = newEngine();
    SoundManager& manager = game->start();
    manager.PlayMusic("long", true, 1);
    AudioChannel* playing = manager.PlayAudio("long", false, 1);

    manager.StopSound();
    EXPECT_FALSE(manager.SoundOpen());
    // 2 stands for off and 1 for on. The default of 0 is neither, so a key that was not written
    // fails the check.
    EXPECT_EQ(game->settings().getInt("SoundRavo", 0), 2);
    // Muting covers idle channels too, not just the one that is playing.
    for (const auto& channel : manager.audioChannels) EXPECT_TRUE(channel->muted());
    EXPECT_TRUE(playing->isPlaying()) << "muted, not stopped";
    EXPECT_FALSE(manager.musicChannel->muted()) << "effects and music are separate switches";
    // Channel 0 is busy, so this play goes to another channel and shows that a new effect does not
    // lift the mute.
    AudioChannel* quiet = manager.PlayAudio("long", false, 1);
    EXPECT_TRUE(quiet->muted()) << "an effect played while off stays silent";

    // The same contract for music: it is muted and stored under a key of its own, but playback
    // goes on.
    manager.StopMusic();
    EXPECT_FALSE(manager.MusicOpen());
    EXPECT_TRUE(manager.musicChannel->muted());
    EXPECT_TRUE(manager.musicChannel->isPlaying());
    EXPECT_EQ(game->settings().getInt("MusicKey", 0), 2);

    manager.ResumeSound();
    manager.ResumeMusic();
    EXPECT_TRUE(manager.SoundOpen());
    EXPECT_TRUE(manager.MusicOpen());
    for (const auto& channel : manager.audioChannels) EXPECT_FALSE(channel->muted());
    EXPECT_FALSE(manager.musicChannel->muted());
    EXPECT_EQ(game->settings().getInt("SoundRavo", 0), 1);
    EXPECT_EQ(game->settings().getInt("MusicKey", 0), 1);
}

TEST_F(SoundManagerTest, TheSwitchesComeBackOnTheNextStart) {
    {
        // The inner block destroys the first engine before the second opens the same data folder,
        // so the switches can only come back through storage.
        auto first = newEngine();
        SoundManager& manager = first->start();
        manager.StopSound();
        manager.StopMusic();
    }
    auto second = newEngine();
    SoundManager& manager = second->start();
    EXPECT_FALSE(manager.SoundOpen());
    EXPECT_FALSE(manager.MusicOpen());
    for (const auto& channel : manager.audioChannels) EXPECT_TRUE(channel->muted());
    EXPECT_TRUE(manager.musicChannel->muted());
}

// One restore case: what the store holds before the start, and what the switch and the store
// should be after it.
struct StoredSwitch {
    const char* key;
    std::optional<int> stored;
    bool open;                 // SoundOpen or MusicOpen after the start
    std::optional<int> after;  // what the store holds after the start (none: still absent)
};

// GoogleTest finds this overload by argument lookup, so it has to sit in the same namespace as
// StoredSwitch. It makes a failing case print as "SoundRavo=2" or "SoundRavo absent".
void PrintTo(const StoredSwitch& c, std::ostream* os) {
    *os << c.key;
    if (c.stored)
        *os << '=' << *c.stored;
    else
        *os << " absent";
}

class SoundManagerRestore : public SoundManagerTest, public ::testing::WithParamInterface<StoredSwitch> {};

TEST_P(SoundManagerRestore, StoredValueDecidesTheSwitch) {
    const StoredSwitch& c = GetParam();
    // The key decides which switch and which channels are checked, so one test body serves both
    // effects and music.
    const bool effects = std::string(c.key) == "SoundRavo";
    auto game = newEngine();
    // Written before start(), since the first frame restores the switches. Without a value the key
    // stays absent, as in a new store.
    if (c.stored) game->settings().setInt(c.key, *c.stored);
    SoundManager& manager = game->start();

    EXPECT_EQ(effects ? manager.SoundOpen() : manager.MusicOpen(), c.open);
    std::vector<AudioChannel*> switched;
    if (effects)
        for (const auto& channel : manager.audioChannels) switched.push_back(channel.get());
    else
        switched.push_back(manager.musicChannel.get());
    // An open switch must leave its channels unmuted and a closed one must mute them, all ten in
    // the case of effects.
    for (AudioChannel* channel : switched) EXPECT_EQ(channel->muted(), !c.open);
    // The default of -1 is not among the expected values, so a missing key cannot pass as a stored
    // one.
    if (c.after)
        EXPECT_EQ(game->settings().getInt(c.key, -1), *c.after);
    else
        EXPECT_FALSE(game->settings().hasKey(c.key));
}

// Of the stored numbers tried here, just 2 closes a switch; 0 and 7 leave it open and stay in the
// store unchanged.
INSTANTIATE_TEST_SUITE_P(SoundManager, SoundManagerRestore,
                         ::testing::Values(
                             // A fresh store means on, and the start stores it.
                             StoredSwitch{"SoundRavo", std::nullopt, true, 1},
                             StoredSwitch{"SoundRavo", 1, true, 1}, StoredSwitch{"SoundRavo", 2, false, 2},
                             // Neither on nor muted: left as it is, and not rewritten.
                             StoredSwitch{"SoundRavo", 0, true, 0},
                             StoredSwitch{"MusicKey", std::nullopt, true, 1},
                             StoredSwitch{"MusicKey", 2, false, 2}, StoredSwitch{"MusicKey", 7, true, 7}));

TEST_F(SoundManagerTest, MusicLoopsUntilStoppedAndEffectsLeaveItAlone) {
    auto game = newEngine();
    SoundManager& manager = game->start();
    manager.PlayMusic("loop", true, 0.5f);
    AudioChannel& music = *manager.musicChannel;
    EXPECT_TRUE(music.loop());
    EXPECT_FLOAT_EQ(music.volume(), 0.5f);
    game->steps(30);  // ten times the clip's length
    EXPECT_TRUE(music.isPlaying());

    // These three calls act on effects alone, so the mute state, clip and pitch of the music must
    // stay as they were.
    manager.StopSound();
    manager.ClearAllAudioClip();
    manager.ChangePitch();
    EXPECT_FALSE(music.muted());
    ASSERT_NE(music.clip(), nullptr);
    EXPECT_EQ(music.clip()->name(), "loop");
    EXPECT_FLOAT_EQ(music.pitch(), 1.0f);

    // Playing on the same channel again replaces the loop setting, so this time the clip runs out.
    manager.PlayMusic("loop", false, 1);
    game->steps(3);
    EXPECT_FALSE(music.isPlaying()) << "0.1 s without looping ends in the third frame";
}

TEST_F(SoundManagerTest, PitchDropsOnlyForEffectsPlayingNow) {
    auto game = newEngine();
    SoundManager& manager = game->start();
    AudioChannel* playing = manager.PlayAudio("short", false, 1);
    // Lowering the pitch also slows the clip: 0.05 s becomes 0.05 / 0.7, about 0.071 s, so it ends
    // in the third frame instead of the second.
    manager.ChangePitch();
    EXPECT_FLOAT_EQ(playing->pitch(), 0.7f);
    EXPECT_FLOAT_EQ(manager.audioChannels[1]->pitch(), 1.0f) << "idle channels keep their pitch";

    game->steps(4);  // the short effect ends (later, at the lower pitch)
    ASSERT_FALSE(playing->isPlaying());
    // Channel 0 is idle again and is the lowest, so the new effect lands on the channel that was
    // slowed down.
    EXPECT_EQ(manager.PlayAudio("long", false, 1), playing);
    EXPECT_FLOAT_EQ(playing->pitch(), 0.7f) << "a new effect keeps the channel's pitch";

    // Unlike ChangePitch(), this resets idle channels as well as busy ones.
    manager.ResumePitch();
    for (const auto& channel : manager.audioChannels) EXPECT_FLOAT_EQ(channel->pitch(), 1.0f);
}

TEST_F(SoundManagerTest, ClearingTheClipsStopsTheEffects) {
    auto game = newEngine();
    SoundManager& manager = game->start();
    for (int i = 0; i < 3; ++i) manager.PlayAudio("long", false, 1);
    manager.ClearAllAudioClip();
    // Goes through all ten channels, the three that were playing and the seven that had no clip.
    for (const auto& channel : manager.audioChannels) {
        EXPECT_EQ(channel->clip(), nullptr);
        EXPECT_FALSE(channel->isPlaying());
    }
}

TEST_F(SoundManagerTest, AMutedEffectRendersSilenceWhileItPlaysOn) {
    auto game = newEngine();
    auto& audio = game->engine.service<AudioService>();
    ASSERT_TRUE(audio.open({.mode = engine::audio::OutputMode::Rendered}));
    // Opening can succeed with another output mode, and then there may be no mixed samples to
    // inspect.
    if (audio.system().output().mode != engine::audio::OutputMode::Rendered)
        GTEST_SKIP() << "no rendered output on this machine";
    float peak = 0;
    // Keeps the loudest sample seen since peak was last reset, whatever its sign.
    audio.system().setMixListener([&](std::span<const float> frames) {
        for (float s : frames) peak = std::max(peak, std::abs(s));
    });
    SoundManager& manager = game->start();
    AudioChannel* effect = manager.PlayAudio("long", false, 1);
    game->steps(2);
    // Proves first that the tone is heard at all; otherwise the silence measured later would mean
    // nothing.
    EXPECT_GT(peak, 0.1f);

    manager.StopSound();
    game->steps(1);  // whatever was mixed ahead drains
    // Reset after the draining frame, so samples mixed before the mute do not count.
    peak = 0;
    game->steps(3);
    // An exact comparison is right here, as a muted channel should add zeros and not just very
    // quiet samples.
    EXPECT_EQ(peak, 0.0f);
    // Six frames have passed since the effect began, about 0.2 s of a 1 s tone, so it must still
    // be running.
    EXPECT_TRUE(effect->isPlaying());
}
