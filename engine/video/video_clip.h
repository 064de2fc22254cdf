#pragma once
// An Ogg Theora clip read whole into memory and decoded frame by frame on libtheora.
// Opening checks every Ogg page and Theora header up front, so a damaged or truncated file is refused
// with one log line before anything is shown; the frame count is known from the start.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/rgba_image.h"
#include "engine/video/ycbcr_to_rgba.h"

struct th_dec_ctx;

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

    ~VideoClip();
    VideoClip(const VideoClip&) = delete;
    VideoClip& operator=(const VideoClip&) = delete;

    // Size of the displayed picture (the coded frame may be padded beyond it).
    int width() const { return width_; }
    int height() const { return height_; }
    ChromaSampling chromaSampling() const { return sampling_; }
    double frameRate() const { return frameRate_; }
    int frameCount() const { return static_cast<int>(frames_.size()); }
    double duration() const { return frameCount() / frameRate_; }
    const std::string& name() const { return name_; }

    // Moves the decoder on by one frame without converting colours, so skipped frames stay cheap.
    FrameStep decodeNextFrame();
    // Index of the frame last decoded; -1 before the first.
    int frameIndex() const { return nextFrame_ - 1; }
    // Converts the last decoded picture; call only after a frame has been decoded.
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
    int pictureX_ = 0, pictureY_ = 0;
    ChromaSampling sampling_ = ChromaSampling::Half420;
    double frameRate_ = 0;
};

}  // namespace engine::video
