#pragma once
// The engine's one audio system, reachable from any component, advanced once per frame on the frame
// clock. The app may choose the output; left to itself the service picks the device against real time
// and the silent output for fixed steps, so headless runs and tests are quiet and deterministic.
#include <memory>

#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine::audio {

class AudioService : public core::EngineService {
public:
    explicit AudioService(core::Engine& engine);
    ~AudioService() override;

    // Once only, before the first use: channels live as long as the system they were made on, so a
    // later call is refused with one error line and answers false.
    bool open(const AudioSettings& settings);
    bool isOpen() const { return system_ != nullptr; }
    // Opens the output that suits the clock when nobody chose one.
    AudioSystem& system();

private:
    core::Engine& engine_;
    std::unique_ptr<AudioSystem> system_;
    int hook_ = 0;
};

}  // namespace engine::audio
