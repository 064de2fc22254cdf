#pragma once
// The audio back-end: a fixed set of channels the game creates once, on one output. The engine
// calls advance() once per frame with that frame's step; channels keep time by it in every mode,
// and the rendered output mixes exactly that much sound. Frame thread only (OpenAL's device mixer
// runs on its own thread, out of sight).
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/audio_channel.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/output_info.h"

namespace engine::audio {

class AudioOutput;
class OpenAlOutput;

class AudioSystem {
public:
    // Device: when no device can be opened, the system runs silent and says so in one log line.
    explicit AudioSystem(const AudioSettings& settings = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Channels live as long as the system; a Ref<AudioChannel> tells when that is over.
    AudioChannel& createChannel();
    std::size_t channelCount() const { return channels_.size(); }
    // Null when there is no such channel.
    AudioChannel* channel(std::size_t index) const;

    // Once per frame, after the frame's updates: a clip started in frame k has played `seconds`
    // when frame k+1 begins.
    void advance(double seconds);

    // What actually plays: the mode may be Silent where Device or Rendered was asked for.
    const OutputInfo& output() const { return info_; }
    // The rendered output hands each mixed block here; other outputs never call it.
    void setMixListener(MixListener listener);

private:
    std::unique_ptr<AudioOutput> output_;
    OpenAlOutput* rendered_ = nullptr;  // output_ when it is the loopback mixer
    OutputInfo info_;
    std::vector<std::unique_ptr<AudioChannel>> channels_;
};

}  // namespace engine::audio
