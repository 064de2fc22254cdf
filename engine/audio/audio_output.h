#pragma once
// The back-end side of the audio system: one voice per channel, driven by the channel's calls.
// Back-ends only render; whether a channel is playing is decided by the channel on the frame clock.
#include <memory>

#include "engine/audio/output_info.h"

namespace engine::audio {

class AudioClip;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Answers the new voice's number; voices are numbered from 0 in creation order.
    virtual int addVoice() = 0;
    // Stops the voice and gives it another clip (null for none).
    virtual void setClip(int voice, const std::shared_ptr<const AudioClip>& clip) = 0;
    virtual void setLooping(int voice, bool loop) = 0;
    virtual void setGain(int voice, float gain) = 0;
    virtual void setPitch(int voice, float pitch) = 0;
    // From this frame of the clip (0: its start).
    virtual void play(int voice, double fromFrame) = 0;
    virtual void pause(int voice) = 0;
    virtual void resume(int voice) = 0;
    virtual void stop(int voice) = 0;
    // Frame time has moved on by this much.
    virtual void advance(double seconds) = 0;
    virtual OutputInfo info() const = 0;
};

}  // namespace engine::audio
