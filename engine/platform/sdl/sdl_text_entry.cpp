// Text entry on the desktop window: SDL's text input, on only while a field takes typing, with the
// input method's candidate window placed by the field.
#include <SDL.h>

#include <cmath>

#include "engine/platform/text_entry.h"

namespace engine::platform {
namespace {

class SdlTextEntry : public TextEntry {
public:
    // SDL turns text input on with the window: no field takes typing yet, and an input method left on
    // would take the game's own keys for its composing.
    SdlTextEntry() {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    }

    void begin(const FieldBox& field) override {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
        SDL_StartTextInput();
        SDL_Rect rect = inWindowCoordinates(field);
        SDL_SetTextInputRect(&rect);
    }

    void end() override {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    }

private:
    // SDL places the input method in window coordinates, which differ from pixels on high-density
    // screens.
    static SDL_Rect inWindowCoordinates(const FieldBox& field) {
        float sx = 1, sy = 1;
        SDL_Window* window = SDL_GetKeyboardFocus();
        if (!window) window = SDL_GetMouseFocus();
        if (window) {
            int w = 0, h = 0, pw = 0, ph = 0;
            SDL_GetWindowSize(window, &w, &h);
            SDL_GetWindowSizeInPixels(window, &pw, &ph);
            if (pw > 0 && ph > 0) {
                sx = static_cast<float>(w) / static_cast<float>(pw);
                sy = static_cast<float>(h) / static_cast<float>(ph);
            }
        }
        return {static_cast<int>(std::lround(field.left * sx)), static_cast<int>(std::lround(field.top * sy)),
                static_cast<int>(std::lround(field.width * sx)),
                static_cast<int>(std::lround(field.height * sy))};
    }
};

}  // namespace

// SDL's own text events carry the typing: nothing to queue here.
std::unique_ptr<TextEntry> makeTextEntry(input::InputState&) {
    return std::make_unique<SdlTextEntry>();
}

}  // namespace engine::platform
