#include "engine/audio/audio_system.h"

#include <string>

#include <fmt/format.h>

#include "engine/audio/null/silent_output.h"
#include "engine/audio/openal/openal_output.h"
#include "engine/log/log.h"

namespace engine::audio {

AudioSystem::AudioSystem(const AudioSettings& settings) {
    std::string failure;
    if (settings.mode == OutputMode::Device) {
        output_ = OpenAlOutput::openDevice(settings, failure);
    } else if (settings.mode == OutputMode::Rendered) {
        auto rendered = OpenAlOutput::openRendered(settings, failure);
        rendered_ = rendered.get();
        output_ = std::move(rendered);
    }
    if (!output_) {
        if (settings.mode != OutputMode::Silent) {
            log::plain(fmt::format("audio: no sound output ({}); the game goes on silently", failure));
        }
        output_ = std::make_unique<SilentOutput>();
    }
    info_ = output_->info();
    if (info_.mode == OutputMode::Device) {
        log::plain(fmt::format("audio: '{}' at {} Hz, {}-frame periods, {:.1f} ms device latency",
                               info_.deviceName, info_.sampleRate, info_.periodFrames,
                               info_.latencySeconds * 1000.0));
    }
}

AudioSystem::~AudioSystem() = default;

AudioChannel& AudioSystem::createChannel() {
    const int voice = output_->addVoice();
    channels_.push_back(std::unique_ptr<AudioChannel>(new AudioChannel(*output_, voice)));
    return *channels_.back();
}

AudioChannel* AudioSystem::channel(std::size_t index) const {
    return index < channels_.size() ? channels_[index].get() : nullptr;
}

void AudioSystem::advance(double seconds) {
    for (auto& channel : channels_) channel->advance(seconds);
    output_->advance(seconds);
}

void AudioSystem::setMixListener(MixListener listener) {
    if (rendered_) rendered_->setMixListener(std::move(listener));
}

}  // namespace engine::audio
