#include "engine/platform/key_names.h"

#include <SDL.h>

#include <string>

namespace engine::platform {

bool isKeyName(std::string_view name) {
    // SDL reads names without regard to case; the event source reports SDL's own spelling only.
    const std::string text(name);
    const SDL_Keycode code = SDL_GetKeyFromName(text.c_str());
    return code != SDLK_UNKNOWN && text == SDL_GetKeyName(code);
}

}  // namespace engine::platform
