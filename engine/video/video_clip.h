#pragma once
// A video clip, decoded frame by frame. On the desktop it is an Ogg Theora clip read whole into memory
// and decoded on libtheora: opening checks every Ogg page and Theora header up front, so a damaged or
// truncated file is refused with one log line before anything is shown, and the frame count is known
// from the start. In the browser the page's video element streams a WebM copy and plays it on its own
// clock: its size is known once the stream's header has arrived, its length only at its end, and a
// stream that fails ends the clip (one log line).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/video/rgba_image.h"
#include "engine/video/ycbcr_to_rgba.h"

struct th_dec_ctx;

namespace engine::resources {
class ResourceStore;
}

namespace engine::video {

enum class FrameStep {
    NewPicture,   // the frame has a picture of its own
    SamePicture,  // the stream repeats the previous picture for this frame
    EndOfStream,  // no frame left (or the frame could not be decoded: logged once)
};

class VideoClip {
public:
    // None (and one error line) when the file is missing, unreadable, not Ogg Theora or damaged.
    static std::unique_ptr<VideoClip> open(const std::filesystem::path& file);
    // The clip a resource path names ("Video/logo"): the Theora file (.ogv) on the desktop, the page's
    // WebM copy (resources/Video/logo.webm) in the browser. None (and one error line) when there is none
    // this build can play.
    static std::unique_ptr<VideoClip> openResource(const resources::ResourceStore& store,
                                                   std::string_view path);

    ~VideoClip();
    VideoClip(const VideoClip&) = delete;
    VideoClip& operator=(const VideoClip&) = delete;

    // Size of the displayed picture (the coded frame may be padded beyond it); 0 until a streamed clip's
    // header has arrived.
    int width() const { return width_; }
    int height() const { return height_; }
    ChromaSampling chromaSampling() const { return sampling_; }
    // A streamed clip's frames are the game's looks at the picture on show, at the game's frame rate.
    double frameRate() const { return frameRate_; }
    // Both negative while the length is not known (a streamed clip ends where its stream does).
    int frameCount() const { return streamed_ ? -1 : static_cast<int>(frames_.size()); }
    double duration() const { return frameCount() / frameRate_; }
    const std::string& name() const { return name_; }

    // Moves the decoder on by one frame without converting colours, so skipped frames stay cheap.
    FrameStep decodeNextFrame();
    // Index of the frame last decoded; -1 before the first.
    int frameIndex() const { return nextFrame_ - 1; }
    // Converts the last decoded picture; call only after a frame has been decoded. A streamed clip with
    // no picture yet leaves `out` as it is.
    void copyPicture(RgbaImage& out);

private:
    struct DecoderDeleter {
        void operator()(th_dec_ctx* decoder) const;
    };

    VideoClip() = default;

    std::string name_;
    std::unique_ptr<th_dec_ctx, DecoderDeleter> decoder_;
    std::vector<std::vector<unsigned char>> frames_;  // one compressed packet per frame
    int nextFrame_ = 0;
    bool failed_ = false;  // a frame could not be decoded: the clip ends there
    int width_ = 0, height_ = 0;
    // Where the picture sits in a decoded Theora frame (a streamed clip's pictures are whole).
    [[maybe_unused]] int pictureX_ = 0;
    [[maybe_unused]] int pictureY_ = 0;
    ChromaSampling sampling_ = ChromaSampling::Half420;
    double frameRate_ = 0;
    bool streamed_ = false;
    int element_ = 0;  // the page's video element of a streamed clip
};

}  // namespace engine::video
