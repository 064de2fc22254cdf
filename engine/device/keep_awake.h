#pragma once
// Whether the screen stays on while the game runs. Off, the screen may dim and sleep as the system's
// own setting says; on, it never does. The desktop form switches the system's screen saver; headless
// runs have no screen and only remember the request.
namespace engine::device {

class KeepAwake {
public:
    virtual ~KeepAwake() = default;
    virtual void setKeepAwake(bool on) = 0;
    virtual bool keepsAwake() const = 0;
};

}  // namespace engine::device
