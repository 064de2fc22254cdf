/*
 * Encodes RGB canvases as Theora video and stores them in an Ogg file. create sets up the encoder,
 * the planes and the file and writes the headers, addFrame then runs once for each picture, and
 * finish writes the remainder and closes. Each frame passes from the canvas through fillPlanes
 * into three planes, through the encoder into packets, and through the Ogg stream into pages that
 * writePages puts on disk. The planes are allocated once and overwritten by every frame.
 */
#include "theora_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace logo_video {
namespace {

// Theora frames are measured in 16-pixel blocks: 750 becomes 752, while a multiple of 16 stays as
// it is.
int roundUpToBlock(int size) {
    return (size + 15) & ~15;
}

// Rounds first and clamps before the cast, so a value just outside the range cannot wrap around.
unsigned char toByte(float value) {
    return static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L));
}

// BT.601 luma weights; studio range puts Y' in 16..235 and Cb, Cr in 16..240.
float lumaOf(Rgb c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace

// Returns null on failure after printing the reason. Every early return drops the half-built
// writer, and its destructor releases whatever had been acquired by then.
std::unique_ptr<TheoraWriter> TheoraWriter::create(const std::string& file, const ClipFormat& format) {
    std::unique_ptr<TheoraWriter> writer(new TheoraWriter());
    writer->file_ = file;
    writer->frameWidth_ = roundUpToBlock(format.width);
    writer->frameHeight_ = roundUpToBlock(format.height);

    th_info info;
    th_info_init(&info);
    // The frame is the padded size that gets encoded, the picture the part a player shows: 752
    // against 750 for the logo.
    info.frame_width = static_cast<ogg_uint32_t>(writer->frameWidth_);
    info.frame_height = static_cast<ogg_uint32_t>(writer->frameHeight_);
    info.pic_width = static_cast<ogg_uint32_t>(format.width);
    info.pic_height = static_cast<ogg_uint32_t>(format.height);
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = static_cast<ogg_uint32_t>(format.framesPerSecond);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_ITU_REC_470M;
    info.pixel_fmt = TH_PF_420;
    // With no target bitrate the encoder works to the quality setting instead.
    info.target_bitrate = 0;
    info.quality = format.quality;
    writer->encoder_ = th_encode_alloc(&info);
    // The encoder holds its own copy of the settings, so this is cleared whether or not the
    // allocation worked.
    th_info_clear(&info);
    if (writer->encoder_ == nullptr) {
        std::fprintf(stderr, "make_logo_video: the Theora encoder refuses %dx%d at %d fps\n", format.width,
                     format.height, format.framesPerSecond);
        return nullptr;
    }

    // 4:2:0 halves the chroma planes both ways, so each needs a quarter of the luma size; frame
    // sides are multiples of 16, so the division is exact.
    const std::size_t lumaSize = static_cast<std::size_t>(writer->frameWidth_) * writer->frameHeight_;
    writer->luma_ = std::make_unique<unsigned char[]>(lumaSize);
    writer->blueDifference_ = std::make_unique<unsigned char[]>(lumaSize / 4);
    writer->redDifference_ = std::make_unique<unsigned char[]>(lumaSize / 4);

    writer->out_ = std::fopen(file.c_str(), "wb");
    if (writer->out_ == nullptr) {
        std::fprintf(stderr, "make_logo_video: cannot create %s: %s\n", file.c_str(), std::strerror(errno));
        return nullptr;
    }
    ogg_stream_init(&writer->stream_, 0x5241564f);  // any serial will do for a single-stream file
    // Set only after the stream is initialised, since the destructor clears it on the strength of
    // this flag.
    writer->streamOpen_ = true;
    if (!writer->writeHeaders()) return nullptr;
    return writer;
}

// After finish the file pointer is null, so the file is not closed twice.
TheoraWriter::~TheoraWriter() {
    if (streamOpen_) ogg_stream_clear(&stream_);
    if (encoder_ != nullptr) th_encode_free(encoder_);
    if (out_ != nullptr) std::fclose(out_);
}

bool TheoraWriter::writeHeaders() {
    th_comment comment;
    th_comment_init(&comment);
    char tag[] = "TITLE";
    char value[] = "logo";
    th_comment_add_tag(&comment, tag, value);  // libtheora takes these as non-const
    ogg_packet packet;
    bool first = true;
    bool ok = true;
    while (ok && th_encode_flushheader(encoder_, &comment, &packet) > 0) {
        // The stream copies the packet's data, so the encoder may reuse its buffer for the next
        // one.
        ogg_stream_packetin(&stream_, &packet);
        // The identification header must sit alone on the first page.
        if (first) ok = writePages(true);
        first = false;
    }
    th_comment_clear(&comment);
    // The other headers finish their own page before any frame data starts.
    return ok && writePages(true);
}

bool TheoraWriter::writePages(bool flush) {
    ogg_page page;
    // Flushing forces out a page for whatever is buffered; the other call yields a page only once
    // enough data has gathered, which keeps page overhead low.
    while (flush ? ogg_stream_flush(&stream_, &page) : ogg_stream_pageout(&stream_, &page)) {
        if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out_) !=
                static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out_) !=
                static_cast<std::size_t>(page.body_len)) {
            std::fprintf(stderr, "make_logo_video: cannot write %s: %s\n", file_.c_str(),
                         std::strerror(errno));
            return false;
        }
    }
    return true;
}

void TheoraWriter::fillPlanes(const RgbCanvas& canvas) {
    // The padding beyond the picture repeats its edge, which costs the encoder nothing.
    auto pixel = [&canvas](int x, int y) {
        // In a 750-pixel picture, columns 750 and 751 both read column 749.
        return canvas.at(std::min(x, canvas.width() - 1), std::min(y, canvas.height() - 1));
    };
    for (int y = 0; y < frameHeight_; ++y)
        for (int x = 0; x < frameWidth_; ++x)
            luma_[static_cast<std::size_t>(y) * frameWidth_ + x] = toByte(16 + 219 * lumaOf(pixel(x, y)));
    const int chromaWidth = frameWidth_ / 2;
    for (int y = 0; y < frameHeight_ / 2; ++y) {
        for (int x = 0; x < chromaWidth; ++x) {
            float blue = 0, red = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const Rgb c = pixel(2 * x + dx, 2 * y + dy);
                    const float luma = lumaOf(c);
                    // The divisors scale each difference to -0.5..0.5. For pure blue, (1 - 0.114)
                    // / 1.772 = 0.5, so four such pixels sum to 2 and the code becomes 128 + 224 *
                    // 2 / 4 = 240.
                    blue += (c.b - luma) / 1.772f;
                    red += (c.r - luma) / 1.402f;
                }
            }
            const std::size_t at = static_cast<std::size_t>(y) * chromaWidth + x;
            blueDifference_[at] = toByte(128 + 224 * blue / 4);
            redDifference_[at] = toByte(128 + 224 * red / 4);
        }
    }
}

bool TheoraWriter::addFrame(const RgbCanvas& canvas, bool last) {
    fillPlanes(canvas);
    th_ycbcr_buffer planes;
    // Width, height, stride and data; the stride equals the width because the rows are packed.
    planes[0] = {frameWidth_, frameHeight_, frameWidth_, luma_.get()};
    planes[1] = {frameWidth_ / 2, frameHeight_ / 2, frameWidth_ / 2, blueDifference_.get()};
    planes[2] = {frameWidth_ / 2, frameHeight_ / 2, frameWidth_ / 2, redDifference_.get()};
    if (th_encode_ycbcr_in(encoder_, planes) != 0) {
        std::fprintf(stderr, "make_logo_video: the encoder refused a frame\n");
        return false;
    }
    ogg_packet packet;
    // Drains every packet the encoder has ready before the next frame goes in; `last` marks the
    // final packet as the end of the stream.
    while (th_encode_packetout(encoder_, last ? 1 : 0, &packet) > 0) {
        ogg_stream_packetin(&stream_, &packet);
        if (!writePages(false)) return false;
    }
    return true;
}

// Call once, after the last frame: the file is gone afterwards. It is closed even if the flush
// failed, and the result of closing counts because buffered bytes may reach the disk only then.
bool TheoraWriter::finish() {
    const bool written = writePages(true);
    const bool closed = std::fclose(out_) == 0;
    out_ = nullptr;
    // A failed write has already printed its message, so only a failed close is reported here.
    if (written && !closed)
        std::fprintf(stderr, "make_logo_video: cannot finish %s: %s\n", file_.c_str(), std::strerror(errno));
    return written && closed;
}

}  // namespace logo_video
