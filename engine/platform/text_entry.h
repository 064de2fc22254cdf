#pragma once
// Typing into a text field of the game. While a field takes typing the game says where it is on the
// screen; the back-end then gets the system's typing to it: on the desktop SDL's text input (an input
// method's window beside the field), in a page an <input> laid over the field, which the player's
// tap focuses and so summons a phone's on-screen keyboard. The text arrives as the engine's text-input
// events (InputState::textEntered), Enter and Backspace as keys. Headless runs and tests have nothing
// to summon: the null back-end only remembers.
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/ui/rect_transform.h"

namespace engine::platform {

// A field's rectangle in screen pixels, y down, as pointer positions are.
struct FieldBox {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const FieldBox&, const FieldBox&) = default;
};

// The rectangle a UI object covers on the screen (its bounds, when turned).
FieldBox fieldBoxOf(const ui::RectTransform& field);

class TextEntry {
public:
    virtual ~TextEntry() = default;
    // Typing goes to the field at `field` from now on; again with another box, the field moved.
    virtual void begin(const FieldBox& field) = 0;
    // No field takes typing any more.
    virtual void end() = 0;
};

// The window's own back-end on this build's target; text the system gives it outside the window's
// events is queued on `typedInto`.
std::unique_ptr<TextEntry> makeTextEntry(input::InputState& typedInto);

class TextEntryService : public core::EngineService {
public:
    // Starts with the null back-end: until the program attaches a window there is nothing to type on.
    explicit TextEntryService(core::Engine& engine);
    ~TextEntryService() override;

    // Each frame a field takes typing may say so: only a new box reaches the back-end.
    void begin(const FieldBox& field);
    void end();
    bool taking() const { return taking_; }

    // A null back-end puts the null one back. One taking typing is ended first.
    void setBackend(std::shared_ptr<TextEntry> backend);

private:
    std::shared_ptr<TextEntry> backend_;
    bool taking_ = false;
    FieldBox field_;
};

}  // namespace engine::platform
