/*
 * Plays effects on the first idle channel of a set and music on a channel of its own, loading
 * clips through a cache that keeps failures too. onCreated must run before anything is played, as
 * it makes the channels and then applies the stored switches to them. Each switch is held in three
 * places that change together: the channels' mute, a flag and the settings store.
 */
#include "src/foundation/sound_manager.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/core/component_types.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "engine/storage/storage_service.h"

namespace game::foundation {

namespace {

// The stored switches are found by these exact keys; with another key a player's earlier choice
// would no longer be read.
constexpr std::string_view kSoundKey = "SoundRavo";
constexpr std::string_view kMusicKey = "MusicKey";
constexpr float kLowPitch = 0.7f;

}  // namespace

void SoundManager::onCreated() {
    sceneObject().surviveSceneLoads();
    engine::audio::AudioSystem& system = engine()->service<engine::audio::AudioService>().system();
    // The count is read only here, so a later change adds no channels. With zero or less none are
    // made, and PlayAudio then logs its error and returns null.
    for (int i = 0; i < audioChannelCount; ++i) audioChannels.emplace_back(&system.createChannel());
    musicChannel = &system.createChannel();
    // Restored here rather than before the first frame: whoever shows the sound switch in its own
    // before-first-frame work (the main menu) must find the stored state, whatever the scene's order.
    RestoreSwitches();
}

void SoundManager::RestoreSwitches() {
    engine::storage::SettingsStore& settings =
        engine()->service<engine::storage::StorageService>().settings();
    // Both switches are written back: one save, not two.
    const engine::storage::SettingsStore::SaveBatch once(settings);
    // Any other stored value leaves the switch as it is and is not rewritten.
    const int sound = settings.getInt(kSoundKey, SOUND_OPEN);
    // The fallback is SOUND_OPEN, so with nothing stored this branch runs and writes 1. A stored
    // 5, for example, matches neither test, and both the flag and the channels stay as they were.
    if (sound == SOUND_OPEN) ResumeSound();
    if (sound == SOUND_MUTE) StopSound();
    const int music = settings.getInt(kMusicKey, SOUND_OPEN);
    if (music == SOUND_OPEN) ResumeMusic();
    if (music == SOUND_MUTE) StopMusic();
}

void SoundManager::onDestroyed() {
    // The channels belong to the audio system and outlive this manager: leave them quiet and empty.
    for (const auto& channel : audioChannels)
        if (channel) channel->setClip(nullptr);
    if (musicChannel) musicChannel->setClip(nullptr);
}

engine::audio::AudioChannel* SoundManager::PlayAudio(std::string_view path, bool loop, float vol) {
    engine::audio::AudioChannel* channel = FindAudioChannel();
    if (!channel) {
        engine::log::error("null == audio source");
        return nullptr;
    }
    // LoadClip may give null, which is passed on as it is: the caller still gets the channel, so a
    // returned channel does not prove that a clip was found.
    channel->setClip(LoadClip(path));
    channel->setLoop(loop);
    channel->setVolume(vol);
    channel->play();
    return channel;
}

engine::audio::AudioChannel* SoundManager::FindAudioChannel() const {
    for (const auto& channel : audioChannels)
        if (channel && !channel->isPlaying()) return channel.get();
    return nullptr;
}

// musicOpen is not consulted here, because the channel's own mute decides: a track started while
// music is off runs silently and becomes audible when ResumeMusic lifts the mute.
void SoundManager::PlayMusic(std::string_view path, bool loop, float vol) {
    if (!musicChannel) return;
    musicChannel->setClip(LoadClip(path));
    musicChannel->setLoop(loop);
    musicChannel->setVolume(vol);
    musicChannel->play();
    // Recorded even when the clip failed to load, but not when there is no music channel.
    musicPath_ = path;
}

void SoundManager::StopMusic() {
    if (musicChannel) musicChannel->setMuted(true);
    musicOpen = false;
    StoreSwitch(kMusicKey, SOUND_MUTE);
}

void SoundManager::ResumeMusic() {
    if (musicChannel) musicChannel->setMuted(false);
    musicOpen = true;
    StoreSwitch(kMusicKey, SOUND_OPEN);
}

void SoundManager::StopSound() {
    for (const auto& channel : audioChannels)
        if (channel) channel->setMuted(true);
    soundOpen = false;
    StoreSwitch(kSoundKey, SOUND_MUTE);
}

void SoundManager::ResumeSound() {
    for (const auto& channel : audioChannels)
        if (channel) channel->setMuted(false);
    StoreSwitch(kSoundKey, SOUND_OPEN);
    soundOpen = true;
}

void SoundManager::ChangePitch() {
    for (const auto& channel : audioChannels)
        if (channel && channel->isPlaying()) channel->setPitch(kLowPitch);
}

// Idle channels are reset as well: an effect lowered by ChangePitch may have ended since, and
// PlayAudio sets no pitch, so the next effect there would still sound low.
void SoundManager::ResumePitch() {
    for (const auto& channel : audioChannels)
        if (channel) channel->setPitch(1.0f);
}

// Empties the effect channels only. The music keeps its clip, and clips_ still holds what was
// loaded, so playing an effect again needs no new read.
void SoundManager::ClearAllAudioClip() {
    for (const auto& channel : audioChannels)
        if (channel) channel->setClip(nullptr);
}

std::shared_ptr<const engine::audio::AudioClip> SoundManager::LoadClip(std::string_view path) {
    // The test is whether an entry exists, not whether its pointer is set, so a stored null counts
    // as known and a failed clip is not tried again.
    if (const auto known = clips_.find(path); known != clips_.end()) return known->second;
    // The path comes without an extension: "click" is looked up as "Sound/click" with .wav and
    // .ogg as the candidates.
    const auto file = engine()->service<engine::resources::ResourceService>().store().locate(
        "Sound/" + std::string(path), {".wav", ".ogg"});
    auto clip = file ? engine::audio::AudioClip::load(*file) : nullptr;
    clips_.emplace(std::string(path), clip);
    return clip;
}

// Every switch change comes through here; during RestoreSwitches the batch held there joins the
// writes into one save.
void SoundManager::StoreSwitch(std::string_view key, int value) const {
    engine()->service<engine::storage::StorageService>().settings().setInt(key, value);
}

void SoundManager::describe(engine::core::ComponentTypes& types) {
    types.add<SoundManager>("SoundManager").field("audioChannelCount", &SoundManager::audioChannelCount);
}

}  // namespace game::foundation
