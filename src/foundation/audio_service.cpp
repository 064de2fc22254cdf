/*
 * Creates the sound output on first use and advances it through an engine phase hook. Calling open
 * before system lets the caller choose the settings; otherwise system picks them from the clock.
 */
#include "src/foundation/audio_service.h"

#include "engine/log/log.h"

namespace game::foundation {

AudioService::AudioService(engine::core::Engine& engine) : engine_(engine) {}

AudioService::~AudioService() {
    // The hook's lambda uses this and system_, so it is removed in the destructor body, before the
    // members are destroyed.
    if (hook_) engine_.removePhaseHook(hook_);
}

bool AudioService::open(const engine::audio::AudioSettings& settings) {
    if (system_) {
        engine::log::error("audio: the sound output is already open; its channels stay where they are");
        return false;
    }
    system_ = std::make_unique<engine::audio::AudioSystem>(settings);
    // Channels keep time by the frame clock; real time, since sound is heard at the speed it plays.
    hook_ = engine_.addPhaseHook(engine::core::FramePhase::Animation,
                                 [this] { system_->advance(engine_.clock().unscaledDeltaTime()); });
    return true;
}

engine::audio::AudioSystem& AudioService::system() {
    if (!system_) {
        engine::audio::AudioSettings settings;
        // Only a real-time clock plays to the device; under any other clock mode the output is
        // silent.
        settings.mode = engine_.clock().mode() == engine::time::ClockMode::Real
                            ? engine::audio::OutputMode::Device
                            : engine::audio::OutputMode::Silent;
        open(settings);
    }
    return *system_;
}

}  // namespace game::foundation
