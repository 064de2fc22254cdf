#pragma once
// One voice the game plays clips on: clip, loop flag, volume, mute, pitch, and play / pause / resume /
// stop. Whether it is playing follows the engine's frame clock (AudioSystem::advance), not the sound
// device, so a headless run and a windowed one agree frame for frame. A muted channel goes on
// playing in silence.
#include <memory>

#include "engine/core/ref.h"

namespace engine::audio {

class AudioClip;
class AudioOutput;

class AudioChannel : public core::LiveObject {
public:
    // Two octaves each way: far more than the game asks for and well inside what the resampler handles.
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;

    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;
    ~AudioChannel() override;

    // Stops the channel; null clears it. The channel keeps the clip alive while it holds it.
    void setClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void setLoop(bool loop);
    bool loop() const { return loop_; }
    // Clamped to 0..1.
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    // Playback rate: 2 plays twice as fast and an octave higher. Clamped to kMinPitch..kMaxPitch.
    void setPitch(float pitch);
    float pitch() const { return pitch_; }

    // From the start of the clip, also when paused or already playing. Without a clip, or with an
    // empty one, nothing plays.
    void play();
    // Holds the place; resume() carries on from it. Does nothing unless playing.
    void pause();
    void resume();
    void stop();
    // False once a clip that does not loop has played to its end in frame time, and while paused.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }

    // Creation order within its audio system, from 0.
    int index() const { return voice_; }

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    AudioChannel(AudioOutput& output, int voice);
    // Plays on another output from now on, as it would have had it been there all along: the same
    // clip, loop, gain and pitch, and a channel that plays or holds its place does so at its position.
    void moveTo(AudioOutput& output, int voice);
    // Moves the play position on by this much frame time; ends a clip that has run out.
    void advance(double seconds);
    void pushGain();

    AudioOutput* output_;
    int voice_;
    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool muted_ = false;
    float pitch_ = 1.0f;
    State state_ = State::Stopped;
    double position_ = 0.0;  // in frames of the clip
};

}  // namespace engine::audio
