#pragma once
// Keep-awake without a screen: the request is remembered and changes nothing.
#include "engine/device/keep_awake.h"

namespace engine::device {

class NullKeepAwake : public KeepAwake {
public:
    void setKeepAwake(bool on) override { on_ = on; }
    bool keepsAwake() const override { return on_; }

private:
    bool on_ = false;
};

}  // namespace engine::device
