#pragma once
// Keep-awake on a desktop window: SDL's screen saver switch. Needs the video subsystem open (the
// window's display opens it); letting the screen sleep again hands it back to the system's setting.
#include "engine/device/keep_awake.h"

namespace engine::device {

class SdlKeepAwake : public KeepAwake {
public:
    void setKeepAwake(bool on) override;
    bool keepsAwake() const override;
};

}  // namespace engine::device
