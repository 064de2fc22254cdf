#include "engine/audio/audio_service.h"

#include "engine/log/log.h"

namespace engine::audio {

AudioService::AudioService(core::Engine& engine) : engine_(engine) {}

AudioService::~AudioService() {
    if (hook_) engine_.removePhaseHook(hook_);
}

bool AudioService::open(const AudioSettings& settings) {
    if (system_) {
        log::error("audio: the sound output is already open; its channels stay where they are");
        return false;
    }
    system_ = std::make_unique<AudioSystem>(settings);
    // Channels keep time by the frame clock; real time, since sound is heard at the speed it plays.
    hook_ = engine_.addPhaseHook(core::FramePhase::Animation,
                                 [this] { system_->advance(engine_.clock().unscaledDeltaTime()); });
    return true;
}

AudioSystem& AudioService::system() {
    if (!system_) {
        AudioSettings settings;
        settings.mode =
            engine_.clock().mode() == time::ClockMode::Real ? OutputMode::Device : OutputMode::Silent;
        open(settings);
    }
    return *system_;
}

}  // namespace engine::audio
