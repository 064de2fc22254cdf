#include "engine/audio/audio_channel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"

namespace engine::audio {
namespace {

// Frame steps of 1/30 s do not add up exactly in binary; a clip that is due to end at a frame start
// must end in that frame, not one later.
constexpr double kEndTolerance = 1e-3;  // frames of the clip: far below anything audible

float clampOrDefault(float value, float low, float high, float fallback) {
    return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

}  // namespace

AudioChannel::AudioChannel(AudioOutput& output, int voice) : output_(&output), voice_(voice) {}

void AudioChannel::moveTo(AudioOutput& output, int voice) {
    output_ = &output;
    voice_ = voice;
    output_->setClip(voice_, clip_);
    output_->setLooping(voice_, loop_);
    output_->setPitch(voice_, pitch_);
    pushGain();
    if (state_ == State::Stopped) return;
    output_->play(voice_, position_);
    if (state_ == State::Paused) output_->pause(voice_);
}

AudioChannel::~AudioChannel() {
    endLife();
}

void AudioChannel::setClip(std::shared_ptr<const AudioClip> clip) {
    state_ = State::Stopped;
    position_ = 0.0;
    clip_ = std::move(clip);
    output_->setClip(voice_, clip_);
}

void AudioChannel::setLoop(bool loop) {
    loop_ = loop;
    output_->setLooping(voice_, loop);
}

void AudioChannel::setVolume(float volume) {
    volume_ = clampOrDefault(volume, 0.0f, 1.0f, 0.0f);
    pushGain();
}

void AudioChannel::setMuted(bool muted) {
    muted_ = muted;
    pushGain();
}

void AudioChannel::setPitch(float pitch) {
    pitch_ = clampOrDefault(pitch, kMinPitch, kMaxPitch, 1.0f);
    output_->setPitch(voice_, pitch_);
}

void AudioChannel::play() {
    position_ = 0.0;
    if (!clip_ || clip_->frameCount() == 0) {
        state_ = State::Stopped;
        return;
    }
    state_ = State::Playing;
    output_->play(voice_, 0.0);
}

void AudioChannel::pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    output_->pause(voice_);
}

void AudioChannel::resume() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    output_->resume(voice_);
}

void AudioChannel::stop() {
    state_ = State::Stopped;
    position_ = 0.0;
    output_->stop(voice_);
}

void AudioChannel::advance(double seconds) {
    if (state_ != State::Playing || !(seconds > 0.0)) return;
    const auto frames = static_cast<double>(clip_->frameCount());
    position_ += seconds * pitch_ * clip_->sampleRate();
    if (position_ < frames - kEndTolerance) return;
    if (loop_) {
        position_ = std::fmod(position_, frames);
        if (position_ > frames - kEndTolerance) position_ = 0.0;
    } else {
        // The output is not stopped: it runs out by itself, and a device that mixes ahead loses no tail.
        state_ = State::Stopped;
        position_ = 0.0;
    }
}

void AudioChannel::pushGain() {
    output_->setGain(voice_, muted_ ? 0.0f : volume_);
}

}  // namespace engine::audio
