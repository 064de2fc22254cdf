#pragma once
// The shipped opening clip (made by tools/make-logo-video): 750 x 750, 30 fps, 60 frames on white.
#include <filesystem>
#include <memory>

#include "engine/video/video_clip.h"

namespace video_test {

inline std::filesystem::path logoClipPath() {
    return std::filesystem::path(RAVO_SOURCE_DIR) / "resources" / "Video" / "logo.ogv";
}

inline std::unique_ptr<engine::video::VideoClip> openLogoClip() {
    return engine::video::VideoClip::open(logoClipPath());
}

}  // namespace video_test
