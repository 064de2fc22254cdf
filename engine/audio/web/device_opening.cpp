/*
 * Runs the opener right away on the calling thread, so the future it returns is already filled.
 */
#include "engine/audio/device_opening.h"

#include "engine/audio/audio_output.h"

namespace engine::audio {

std::future<OpenedDevice> startOpeningDevice(DeviceOpener open) {
    OpenedDevice opened;
    opened.output = open(opened.failure);
    std::promise<OpenedDevice> ready;
    ready.set_value(std::move(opened));
    return ready.get_future();
}

}  // namespace engine::audio
