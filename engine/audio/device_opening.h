#pragma once
// Opening the sound device without holding up the frame: on the desktop on a worker thread (asking a
// sound server or a card can take tens of milliseconds); in the browser, which gives the page one
// thread, at once (Web Audio's context is made without waiting). Either way the audio system takes
// the device over at its next advance().
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace engine::audio {

class AudioOutput;

// Opens a sound device; null with the reason in `failure` when there is none.
using DeviceOpener = std::function<std::unique_ptr<AudioOutput>(std::string& failure)>;

struct OpenedDevice {
    std::unique_ptr<AudioOutput> output;
    std::string failure;
};

std::future<OpenedDevice> startOpeningDevice(DeviceOpener open);

}  // namespace engine::audio
