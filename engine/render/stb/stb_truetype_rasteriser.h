#pragma once
// Text from the game's font files through stb_truetype: the WebAssembly build's where no page can set
// it (under Node); a page sets it with its canvas (web/canvas_font_rasteriser.cpp).
#include <memory>

#include "engine/render/font_rasteriser.h"

namespace engine::render {

std::unique_ptr<FontRasteriser> makeFontFileRasteriser();

}  // namespace engine::render
