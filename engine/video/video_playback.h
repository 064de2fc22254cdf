#pragma once
// Plays a clip against the engine's frame clock: the caller passes each frame's elapsed time to
// advance(), so a headless run shows exactly the same frames as a window. No wall clock is read here.
// Frame i is on show from i / frameRate seconds until the next one; the clip ends once its duration has
// passed (a streamed clip, whose length is not known, where its stream ends). The end notice fires once, from advance() or cancel(), on the frame thread.
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/video/rgba_image.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_layout.h"

namespace engine::video {

enum class PlaybackEnd { ReachedEnd, Cancelled };

class VideoPlayback {
public:
    using EndListener = std::function<void(PlaybackEnd)>;

    // Decodes the first frame at once, so there is a picture before the first advance().
    // The clip must be one that VideoClip::open() answered (not none).
    explicit VideoPlayback(std::unique_ptr<VideoClip> clip);

    // Fired once when playback ends, by reaching the end (also when a damaged frame cuts it short, which
    // is logged) or by cancel(). The listener may destroy this playback.
    void setEndListener(EndListener listener) { endListener_ = std::move(listener); }

    void advance(double seconds);

    // A touch may end playback early only while the caller allows it (off by default).
    void setCancellable(bool cancellable) { cancellable_ = cancellable; }
    bool cancellable() const { return cancellable_; }
    // Answers whether it ended playback (false when not cancellable or already over).
    bool cancel();

    // Over, by reaching the end or by cancel(); the last picture shown stays available.
    bool finished() const { return finished_; }
    bool cancelled() const { return cancelled_; }
    double position() const { return position_; }  // seconds advanced so far
    int frameIndex() const { return shownFrame_; }

    struct FrameUpdate {
        const RgbaImage* image;
        // A new picture since the previous takeFrame() (always on the first call); frames the stream
        // marks as repeats do not count.
        bool changed;
    };
    // The picture on show; the renderer uploads it only when it changed.
    FrameUpdate takeFrame();
    const RgbaImage& frame() const { return image_; }

    // How the renderer should place the picture (fill by default; fit letterboxes on `background`).
    void setScaling(ScaleMode mode, core::Colour background = {0, 0, 0, 1});
    VideoLayout layout(PixelSize screen) const;

    const VideoClip& clip() const { return *clip_; }

private:
    void end(PlaybackEnd how);

    std::unique_ptr<VideoClip> clip_;
    RgbaImage image_;
    EndListener endListener_;
    double position_ = 0;
    int shownFrame_ = -1;
    bool changed_ = true;
    bool finished_ = false;
    bool cancelled_ = false;
    bool cancellable_ = false;
    ScaleMode scaleMode_ = ScaleMode::Fill;
    core::Colour background_{0, 0, 0, 1};
};

}  // namespace engine::video
