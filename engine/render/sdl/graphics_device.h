#pragma once
// Whether OpenGL here would draw on a graphics device or on the CPU, told without making a GL
// context: making one only to ask costs tens of milliseconds and tens of MiB, which is what SDL does
// by itself when a software renderer asks for its window surface and no one has said how to make it.
// On the CPU (Mesa's software rasteriser) SDL's software renderer is faster and far smaller.
#include <string_view>

namespace engine::render {

// Mesa uses a device only through a kernel render node (/dev/dri/renderD*), NVIDIA's driver through
// /dev/nvidia*; LIBGL_ALWAYS_SOFTWARE forces the CPU either way. `devices` is where to look.
bool hasGraphicsDevice(std::string_view devices = "/dev");

}  // namespace engine::render
