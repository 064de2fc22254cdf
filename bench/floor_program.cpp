// The start-up floor: a bare SDL2 window, one line of TTF text, the first present, exit. Nothing
// of the engine is linked, so the game's own start-up is compared against the least any SDL2
// program with text must spend. Prints the time from process start to the first present and
// the peak resident memory, in the words of the game's --print-startup.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/startup_measure.h"

namespace {

// The font the game itself would open first.
std::string fontFile(int& index) {
    FcInit();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

int fail(const char* what) {
    std::fprintf(stderr, "floor_program: %s: %s\n", what, SDL_GetError());
    return 1;
}

}  // namespace

int main() {
    const double mainEntered = app::secondsSinceBoot();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("no display available");
    // SDL falls back to a driver that shows nothing; timing that would not be a floor.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
        !(asked && !std::strcmp(asked, driver))) {
        SDL_SetError("SDL has only its %s driver", driver);
        return fail("no display available");
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 375, 667,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return fail("cannot open a window");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return fail("cannot draw in the window");

    if (TTF_Init() != 0) return fail("cannot start SDL_ttf");
    int index = 0;
    const std::string file = fontFile(index);
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), 32, index);
    if (!font) return fail("cannot open a font");
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "疯狂按钮 Start", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    if (!texture) return fail("cannot draw the text");

    SDL_SetRenderDrawColor(renderer, 30, 30, 60, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect where{40, 300, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    SDL_RenderPresent(renderer);
    const double firstPresent = app::secondsSinceBoot();
    std::fputs(app::startupLines("first present", firstPresent, mainEntered).c_str(), stdout);

    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
