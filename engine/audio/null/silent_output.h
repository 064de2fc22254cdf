#pragma once
// The output with no sound at all: every call is accepted and nothing is mixed. Channels still keep
// time on the frame clock, so the game cannot tell it from a device apart from the silence.
#include "engine/audio/audio_output.h"

namespace engine::audio {

class SilentOutput final : public AudioOutput {
public:
    int addVoice() override { return voices_++; }
    void setClip(int, const std::shared_ptr<const AudioClip>&) override {}
    void setLooping(int, bool) override {}
    void setGain(int, float) override {}
    void setPitch(int, float) override {}
    void play(int, double) override {}
    void pause(int) override {}
    void resume(int) override {}
    void stop(int) override {}
    void advance(double) override {}
    OutputInfo info() const override { return {}; }

private:
    int voices_ = 0;
};

}  // namespace engine::audio
