/*
 * Maps keep-awake onto SDL's screen saver switch, inverted: awake means saver off.
 */
#include "engine/device/sdl/sdl_keep_awake.h"

#include <SDL.h>

namespace engine::device {

void SdlKeepAwake::setKeepAwake(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool SdlKeepAwake::keepsAwake() const {
    // SDL holds the state; no copy is kept here.
    return SDL_IsScreenSaverEnabled() == SDL_FALSE;
}

}  // namespace engine::device
