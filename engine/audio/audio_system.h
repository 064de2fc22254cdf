#pragma once
// The audio back-end: a fixed set of channels the game creates once, on one output. The engine
// calls advance() once per frame with that frame's step; channels keep time by it in every mode,
// and the rendered output mixes exactly that much sound. Frame thread only (OpenAL's device mixer
// runs on its own thread, out of sight, and on the desktop a sound device opens on a worker thread).
#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_channel.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/device_opening.h"
#include "engine/audio/output_info.h"

namespace engine::audio {

class AudioOutput;
class OpenAlConfig;
class OpenAlOutput;

class AudioSystem {
public:
    // Device: the device opens without holding up the frame (device_opening.h) once the first frame is done,
    // so that loading the sound libraries adds neither to the time nor to the memory the first frame takes;
    // no player can ask for a sound before seeing that frame. Channels play in silence until a later
    // advance() takes the device over, each from where it has got to by then. When no device can be opened,
    // the system stays silent and says so in one log line.
    explicit AudioSystem(const AudioSettings& settings = {});
    // Device mode with another way of opening the device.
    AudioSystem(const AudioSettings& settings, DeviceOpener openDevice);
    // Waits for a device that is still opening.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Channels live as long as the system; a Ref<AudioChannel> tells when that is over.
    AudioChannel& createChannel();
    std::size_t channelCount() const { return channels_.size(); }
    // Null when there is no such channel.
    AudioChannel* channel(std::size_t index) const;

    // Once per frame, after the frame's updates: a clip started in frame k has played `seconds`
    // when frame k+1 begins. Takes over a device that has opened since the last call.
    void advance(double seconds);

    // True while the device is still to open or opening.
    bool outputPending() const { return waitingOpener_ || opening_.valid(); }
    // Opens the device now if it has not started to, waits until it has opened (or failed to) and
    // takes it over.
    void awaitOutput();

    // What actually plays: the mode may be Silent where Device or Rendered was asked for, and is
    // Silent while the device is opening.
    const OutputInfo& output() const { return info_; }
    // The rendered output hands each mixed block here; other outputs never call it.
    void setMixListener(MixListener listener);

private:
    std::unique_ptr<AudioOutput> output_;
    OpenAlOutput* rendered_ = nullptr;  // output_ when it is the loopback mixer
    OutputInfo info_;
    std::vector<std::unique_ptr<AudioChannel>> channels_;
    // OpenAL's configuration stays in place until its device has opened; declared before the
    // opening, so that a system destroyed early waits for the worker first.
    std::unique_ptr<OpenAlConfig> openAlConfig_;
    DeviceOpener waitingOpener_;  // set until the first frame is done
    bool firstFrameDone_ = false;
    std::future<OpenedDevice> opening_;

    void takeOver(OpenedDevice opened);
    void useOutput(std::unique_ptr<AudioOutput> output, const std::string& failure, OutputMode asked);
};

}  // namespace engine::audio
