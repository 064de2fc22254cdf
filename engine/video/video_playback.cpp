#include "engine/video/video_playback.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace engine::video {
namespace {

// Sums of 1/30 s steps land a hair below a frame's start; this keeps them on it.
constexpr double kFrameTolerance = 1e-6;

}  // namespace

VideoPlayback::VideoPlayback(std::unique_ptr<VideoClip> clip) : clip_(std::move(clip)) {
    // Until a picture decodes, show transparent black of the clip's size rather than nothing.
    image_.width = clip_->width();
    image_.height = clip_->height();
    image_.pixels.assign(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4,
                         0);
    if (clip_->decodeNextFrame() != FrameStep::EndOfStream) {
        clip_->copyPicture(image_);
        shownFrame_ = 0;
    }
}

void VideoPlayback::advance(double seconds) {
    if (finished_ || !(seconds > 0)) return;
    position_ += seconds;
    const double due = std::floor(position_ * clip_->frameRate() + kFrameTolerance);
    if (clip_->frameCount() >= 0 && due >= clip_->frameCount()) {
        end(PlaybackEnd::ReachedEnd);
        return;
    }
    const int target = static_cast<int>(due);
    bool pictureChanged = false;
    while (clip_->frameIndex() < target) {
        const FrameStep step = clip_->decodeNextFrame();
        if (step == FrameStep::EndOfStream) {  // a failed frame (logged) or a stream's end: stop here
            end(PlaybackEnd::ReachedEnd);
            return;
        }
        pictureChanged = pictureChanged || step == FrameStep::NewPicture;
    }
    shownFrame_ = target;
    // Frames passed over in one step are decoded (each predicts from the last) but only the shown one
    // is converted.
    if (pictureChanged) {
        clip_->copyPicture(image_);
        changed_ = true;
    }
}

bool VideoPlayback::cancel() {
    if (!cancellable_ || finished_) return false;
    end(PlaybackEnd::Cancelled);
    return true;
}

VideoPlayback::FrameUpdate VideoPlayback::takeFrame() {
    const bool changed = changed_;
    changed_ = false;
    return {&image_, changed};
}

void VideoPlayback::setScaling(ScaleMode mode, core::Colour background) {
    scaleMode_ = mode;
    background_ = background;
}

VideoLayout VideoPlayback::layout(PixelSize screen) const {
    return layoutVideo({clip_->width(), clip_->height()}, screen, scaleMode_, background_);
}

void VideoPlayback::end(PlaybackEnd how) {
    finished_ = true;
    cancelled_ = how == PlaybackEnd::Cancelled;
    // Taken out first: the listener may destroy this object, so nothing here runs after it.
    EndListener listener = std::move(endListener_);
    if (listener) listener(how);
}

}  // namespace engine::video
