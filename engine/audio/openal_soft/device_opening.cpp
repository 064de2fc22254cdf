/*
 * Calls the opener on a separate thread and passes its output or failure text back through a
 * future.
 */
#include "engine/audio/device_opening.h"

#include "engine/audio/audio_output.h"

namespace engine::audio {

std::future<OpenedDevice> startOpeningDevice(DeviceOpener open) {
    return std::async(std::launch::async, [open = std::move(open)] {
        OpenedDevice opened;
        opened.output = open(opened.failure);
        return opened;
    });
}

}  // namespace engine::audio
