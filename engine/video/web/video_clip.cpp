// The browser has no Theora decoder, and Chromium plays no Theora: a clip is the page's WebM copy of the
// resource, streamed by a video element that plays on the browser's clock. Each frame the game looks at
// the element, and a picture it has not seen yet is drawn into a 2D canvas and read back into the
// RgbaImage the renderer uploads. Under Node there is no page, and no clip.
#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <string>

#include "engine/log/log.h"
#include "engine/video/video_clip.h"

namespace engine::video {
namespace {

// ravo_video_start's answers other than an element.
constexpr int kNoPage = -1;
constexpr int kNoVp9 = -2;
// ravo_video_poll's answers; any other is a failure.
constexpr int kSamePicture = 0;
constexpr int kNewPicture = 1;
constexpr int kEnded = 2;

// The game looks once a frame, at its own frame rate.
constexpr double kLooksPerSecond = 30;
// A stream that stops delivering without an error would hold the intro on one picture for good.
constexpr int kStallSeconds = 5;

EM_JS(int, ravo_video_start, (const char* url), {
    if (typeof document == 'undefined') return -1;
    const video = document.createElement('video');
    if (!video.canPlayType('video/webm; codecs="vp9"')) return -2;
    if (!Module.ravoVideos) Module.ravoVideos = {next : 1, clips : {}};
    const id = Module.ravoVideos.next++;
    const clip = {video : video, context : null, shown : -1, failure : null};
    Module.ravoVideos.clips[id] = clip;
    const fail = function(why) {
        if (!clip.failure) clip.failure = why;
    };
    video.addEventListener(
        'error', function() {
            const e = video.error;
            fail(e ? 'media error ' + e.code + (e.message ? ' (' + e.message + ')' : "") : 'media error');
        });
    // The clips have no sound track; muted, the browser lets one play before any touch.
    video.muted = true;
    video.playsInline = true;
    video.preload = 'auto';
    video.src = UTF8ToString(url);
    video.play().catch(function(e) { fail(String(e && e.message ? e.message : e)); });
    return id;
});

EM_JS(int, ravo_video_poll, (int id, int stallLooks, int stallSeconds), {
    const clip = Module.ravoVideos.clips[id];
    if (clip.failure) return 3;
    const video = clip.video;
    if (video.ended) return 2;
    if (video.readyState < 2 || video.currentTime == clip.shown) {
        clip.still = (clip.still || 0) + 1;
        if (clip.still < stallLooks) return 0;
        clip.failure = 'no new picture for ' + stallSeconds + ' s';
        return 3;
    }
    clip.still = 0;
    clip.shown = video.currentTime;
    return 1;
});

// The picture's size into size[0] and size[1]; 0 before the stream's header.
EM_JS(void, ravo_video_size, (int id, int* size), {
    const video = Module.ravoVideos.clips[id].video;
    HEAP32[size >> 2] = video.videoWidth;
    HEAP32[(size >> 2) + 1] = video.videoHeight;
});

EM_JS(void, ravo_video_copy, (int id, int width, int height, unsigned char* out), {
    const clip = Module.ravoVideos.clips[id];
    if (!clip.context) {
        const canvas = typeof OffscreenCanvas != 'undefined' ? new OffscreenCanvas(width, height)
                                                             : document.createElement('canvas');
        clip.context = canvas.getContext('2d', {willReadFrequently : true});
    }
    const canvas = clip.context.canvas;
    if (canvas.width != width || canvas.height != height) {
        canvas.width = width;
        canvas.height = height;
    }
    clip.context.drawImage(clip.video, 0, 0, width, height);
    HEAPU8.set(clip.context.getImageData(0, 0, width, height).data, out);
});

EM_JS(void, ravo_video_failure, (int id, char* out, int size),
      { stringToUTF8(Module.ravoVideos.clips[id].failure, out, size); });

// Stops the download too: an element without a source lets go of its stream.
EM_JS(void, ravo_video_close, (int id), {
    const video = Module.ravoVideos.clips[id].video;
    delete Module.ravoVideos.clips[id];
    video.pause();
    video.removeAttribute('src');
    video.load();
});

}  // namespace

std::unique_ptr<VideoClip> VideoClip::open(const std::filesystem::path& file) {
    log::error("video: cannot play " + file.string() + ": this build has no Theora decoder");
    return nullptr;
}

// The page serves the WebM copies beside itself; the packed resources do not hold them, so the page's
// first frame does not wait for them. A page whose video cannot play is a broken build or browser: that
// is said even with the game's log switched off.
std::unique_ptr<VideoClip> VideoClip::openResource(const resources::ResourceStore&, std::string_view path) {
    const std::string url = "resources/" + std::string(path) + ".webm";
    const int element = ravo_video_start(url.c_str());
    if (element == kNoPage) {
        log::errorAlways("video: cannot play " + url + ": there is no page to play it on");
        return nullptr;
    }
    if (element == kNoVp9) {
        log::errorAlways("video: cannot play " + url + ": this browser does not play WebM VP9");
        return nullptr;
    }
    std::unique_ptr<VideoClip> clip(new VideoClip());
    clip->name_ = url;
    clip->streamed_ = true;
    clip->element_ = element;
    clip->frameRate_ = kLooksPerSecond;
    return clip;
}

VideoClip::~VideoClip() {
    if (element_) ravo_video_close(element_);
}

// No Theora decoder is ever made here.
void VideoClip::DecoderDeleter::operator()(th_dec_ctx*) const {}

FrameStep VideoClip::decodeNextFrame() {
    if (failed_) return FrameStep::EndOfStream;
    switch (ravo_video_poll(element_, static_cast<int>(kStallSeconds * kLooksPerSecond), kStallSeconds)) {
        case kNewPicture: {
            std::array<int, 2> size{};
            ravo_video_size(element_, size.data());
            width_ = size[0];
            height_ = size[1];
            ++nextFrame_;
            return FrameStep::NewPicture;
        }
        case kSamePicture:
            ++nextFrame_;
            return FrameStep::SamePicture;
        case kEnded:
            return FrameStep::EndOfStream;
        default: {
            std::array<char, 256> why{};
            ravo_video_failure(element_, why.data(), static_cast<int>(why.size()));
            log::errorAlways("video: cannot play " + name_ + ": " + why.data());
            failed_ = true;
            return FrameStep::EndOfStream;
        }
    }
}

void VideoClip::copyPicture(RgbaImage& out) {
    if (width_ <= 0 || height_ <= 0) return;
    out.width = width_;
    out.height = height_;
    out.pixels.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    ravo_video_copy(element_, width_, height_, out.pixels.data());
}

}  // namespace engine::video
