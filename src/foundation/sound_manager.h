#pragma once
// The game's sound service: a fixed set of effect channels and one music channel on the engine's audio
// system, clips played by name from "Sound/", and the two stored switches ("SoundRavo" for effects,
// "MusicKey" for music; 1 on, 2 muted). Switching off mutes the channels rather than stopping them,
// so whatever plays goes on in silence and new effects stay silent.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_channel.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace engine::audio {
class AudioClip;
}
namespace engine::core {
class ComponentTypes;
}

namespace game::foundation {

class SoundManager : public engine::core::Singleton<SoundManager> {
public:
    static constexpr int SOUND_OPEN = 1;
    static constexpr int SOUND_MUTE = 2;

    // Effect channels made on creation; scene data may set another count.
    int audioChannelCount = 10;
    std::vector<engine::core::Ref<engine::audio::AudioChannel>> audioChannels;
    engine::core::Ref<engine::audio::AudioChannel> musicChannel;

    bool SoundOpen() const { return soundOpen; }
    bool MusicOpen() const { return musicOpen; }

    // Plays "Sound/" + path on the first idle effect channel and answers it; with every channel busy,
    // one error line and none. Mute and pitch stay as the channel has them.
    engine::audio::AudioChannel* PlayAudio(std::string_view path, bool loop, float vol);
    // The first effect channel, in creation order, that is not playing; none when all are.
    engine::audio::AudioChannel* FindAudioChannel() const;
    void PlayMusic(std::string_view path, bool loop, float vol);
    // The path of the music last started; empty before any.
    const std::string& MusicPath() const { return musicPath_; }

    void StopMusic();
    void ResumeMusic();
    void StopSound();
    void ResumeSound();
    // Only the effects playing now get the lower pitch.
    void ChangePitch();
    void ResumePitch();
    void ClearAllAudioClip();

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    bool soundOpen = true;
    bool musicOpen = true;

    // Null (the channel then plays nothing) when the clip is missing or unreadable; the resource store
    // or the decoder has said why in one line, once. Each clip is read once and kept, as is a failure.
    std::shared_ptr<const engine::audio::AudioClip> LoadClip(std::string_view path);
    void StoreSwitch(std::string_view key, int value) const;
    // "SoundRavo" and "MusicKey": 1 switches on (and is stored again), 2 mutes, anything else changes
    // nothing.
    void RestoreSwitches();

    std::map<std::string, std::shared_ptr<const engine::audio::AudioClip>, std::less<>> clips_;
    std::string musicPath_;
};

}  // namespace game::foundation
