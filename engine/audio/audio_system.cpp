#include "engine/audio/audio_system.h"

#include <chrono>
#include <utility>

#include <fmt/format.h>

#include "engine/audio/null/silent_output.h"
#include "engine/audio/openal/openal_config.h"
#include "engine/audio/openal/openal_output.h"
#include "engine/log/log.h"

namespace engine::audio {

AudioSystem::AudioSystem(const AudioSettings& settings) : AudioSystem(settings, nullptr) {}

AudioSystem::AudioSystem(const AudioSettings& settings, DeviceOpener openDevice) {
    std::string failure;
    if (settings.mode == OutputMode::Device) {
        if (!openDevice) {
            // OpenAL reads its environment at its first use, on the worker: it is set here, on the
            // frame thread, before the opening starts, and taken back once the device is taken over.
            openAlConfig_ = std::make_unique<OpenAlConfig>(settings);
            openDevice = [settings](std::string& why) -> std::unique_ptr<AudioOutput> {
                return OpenAlOutput::openDevice(settings, why);
            };
        }
        waitingOpener_ = std::move(openDevice);
        output_ = std::make_unique<SilentOutput>();  // the channels' place until the device is there
        return;
    }
    if (settings.mode == OutputMode::Rendered) {
        auto rendered = OpenAlOutput::openRendered(settings, failure);
        rendered_ = rendered.get();
        useOutput(std::move(rendered), failure, settings.mode);
        return;
    }
    useOutput(nullptr, failure, settings.mode);
}

AudioSystem::~AudioSystem() {
    // The channels' voices belong to whichever output is current; a device still opening is
    // waited for (by the future) and closed unused.
    if (opening_.valid()) opening_.wait();
}

void AudioSystem::awaitOutput() {
    if (waitingOpener_) opening_ = startOpeningDevice(std::exchange(waitingOpener_, nullptr));
    if (opening_.valid()) takeOver(opening_.get());
}

void AudioSystem::takeOver(OpenedDevice opened) {
    openAlConfig_.reset();
    if (!opened.output) {
        useOutput(nullptr, opened.failure, OutputMode::Device);
        return;
    }
    // Voices are numbered in creation order on every output, so each channel keeps its number.
    for (auto& channel : channels_) channel->moveTo(*opened.output, opened.output->addVoice());
    useOutput(std::move(opened.output), opened.failure, OutputMode::Device);
}

void AudioSystem::useOutput(std::unique_ptr<AudioOutput> output, const std::string& failure,
                            OutputMode asked) {
    if (!output) {
        if (asked != OutputMode::Silent)
            log::plain(fmt::format("audio: no sound output ({}); the game goes on silently", failure));
        if (!output_) output_ = std::make_unique<SilentOutput>();
    } else {
        output_ = std::move(output);
    }
    info_ = output_->info();
    if (info_.mode == OutputMode::Device) {
        log::plain(fmt::format("audio: '{}' at {} Hz, {}-frame periods, {:.1f} ms device latency",
                               info_.deviceName, info_.sampleRate, info_.periodFrames,
                               info_.latencySeconds * 1000.0));
    }
}

AudioChannel& AudioSystem::createChannel() {
    const int voice = output_->addVoice();
    channels_.push_back(std::unique_ptr<AudioChannel>(new AudioChannel(*output_, voice)));
    return *channels_.back();
}

AudioChannel* AudioSystem::channel(std::size_t index) const {
    return index < channels_.size() ? channels_[index].get() : nullptr;
}

void AudioSystem::advance(double seconds) {
    // The first call is the first frame's: the device starts to open in the second.
    if (waitingOpener_ && std::exchange(firstFrameDone_, true))
        opening_ = startOpeningDevice(std::exchange(waitingOpener_, nullptr));
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        takeOver(opening_.get());
    for (auto& channel : channels_) channel->advance(seconds);
    output_->advance(seconds);
}

void AudioSystem::setMixListener(MixListener listener) {
    if (rendered_) rendered_->setMixListener(std::move(listener));
}

}  // namespace engine::audio
