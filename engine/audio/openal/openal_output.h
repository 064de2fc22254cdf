#pragma once
// Channels played by OpenAL Soft: one source per voice, one buffer per clip in use. Either on a sound
// device, mixed in real time on OpenAL's own thread, or on the loopback device, mixed on the frame
// clock when advance() asks for exactly that frame's samples. OpenAL headers stay in the .cpp.
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_settings.h"

namespace engine::audio {

class OpenAlOutput final : public AudioOutput {
public:
    // Null, with the reason in `failure`, when the device or its context cannot be had. Safe on a
    // worker thread; an OpenAlConfig made on the frame thread must be alive during the call.
    static std::unique_ptr<OpenAlOutput> openDevice(const AudioSettings& settings, std::string& failure);
    static std::unique_ptr<OpenAlOutput> openRendered(const AudioSettings& settings, std::string& failure);
    ~OpenAlOutput() override;

    int addVoice() override;
    void setClip(int voice, const std::shared_ptr<const AudioClip>& clip) override;
    void setLooping(int voice, bool loop) override;
    void setGain(int voice, float gain) override;
    void setPitch(int voice, float pitch) override;
    void play(int voice, double fromFrame) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void stop(int voice) override;
    // Rendered: mixes the samples that bring the output up to the frame clock; device: nothing to do.
    void advance(double seconds) override;
    OutputInfo info() const override;

    // Rendered only: each mixed block goes here before it is dropped.
    void setMixListener(MixListener listener);

private:
    struct Device;
    explicit OpenAlOutput(std::unique_ptr<Device> device);

    std::unique_ptr<Device> device_;
};

}  // namespace engine::audio
