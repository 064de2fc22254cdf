// The browser build has no Theora decoder: every clip is refused when opened, with one line, so a
// player of a clip shows nothing and the game plays on.
#include "engine/log/log.h"
#include "engine/video/video_clip.h"

namespace engine::video {

std::unique_ptr<VideoClip> VideoClip::open(const std::filesystem::path& file) {
    log::error("video: cannot play " + file.string() + ": this build has no Theora decoder");
    return nullptr;
}

VideoClip::~VideoClip() = default;

// No clip is ever made here, so neither is called on one; they keep the class whole.
void VideoClip::DecoderDeleter::operator()(th_dec_ctx*) const {}

FrameStep VideoClip::decodeNextFrame() {
    return FrameStep::EndOfStream;
}

void VideoClip::copyPicture(RgbaImage&) {}

}  // namespace engine::video
