#pragma once
// Encodes RGB canvases into an Ogg Theora file (Y'CbCr 4:2:0, BT.601 studio range) with libtheoraenc.
#include <cstdio>
#include <memory>
#include <string>

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include "rgb_canvas.h"

namespace logo_video {

struct ClipFormat {
    int width = 0;
    int height = 0;
    int framesPerSecond = 30;
    // libtheora's 0..63. Lower settings leave faint trails of moving shapes on a flat background.
    int quality = 56;
};

class TheoraWriter {
public:
    // None (with a message on stderr) when the file cannot be created or the encoder refuses the format.
    static std::unique_ptr<TheoraWriter> create(const std::string& file, const ClipFormat& format);
    ~TheoraWriter();
    TheoraWriter(const TheoraWriter&) = delete;
    TheoraWriter& operator=(const TheoraWriter&) = delete;

    // The canvas must have the clip's size; mark the final frame so the stream ends properly.
    bool addFrame(const RgbCanvas& canvas, bool last);
    // Flushes the last page and closes the file.
    bool finish();

private:
    TheoraWriter() = default;
    bool writeHeaders();
    bool writePages(bool flush);
    void fillPlanes(const RgbCanvas& canvas);

    std::string file_;
    std::FILE* out_ = nullptr;
    th_enc_ctx* encoder_ = nullptr;
    ogg_stream_state stream_{};
    bool streamOpen_ = false;
    int frameWidth_ = 0, frameHeight_ = 0;  // padded to whole 16 x 16 blocks
    std::unique_ptr<unsigned char[]> luma_, blueDifference_, redDifference_;
};

}  // namespace logo_video
