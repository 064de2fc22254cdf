/*
 * Opens Ogg Theora files and decodes them one frame at a time. Opening reads the file into memory,
 * scans its pages with libogg, feeds the header packets to libtheora and copies every later video
 * packet into the clip, so playback needs neither the file nor libogg's buffers. A decoder is
 * created only once the scan has accepted the file. After that, each step hands the next stored
 * packet to the decoder, and the picture is converted to RGBA only when asked for. The libtheora
 * functions are reached through one table that is loaded once and shared by all clips.
 */
#include "engine/video/video_clip.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/base/loaded_library.h"
#include "engine/base/regular_file.h"
#include "engine/log/log.h"
#include "engine/resources/resource_store.h"

namespace engine::video {
namespace {

// libtheoradec, and the drawing libraries its Debian build brings along, are loaded with the first
// clip: a run that shows no video never maps them.
struct TheoraCalls {
    void (*infoInit)(th_info*) = nullptr;
    void (*infoClear)(th_info*) = nullptr;
    void (*commentInit)(th_comment*) = nullptr;
    void (*commentClear)(th_comment*) = nullptr;
    void (*setupFree)(th_setup_info*) = nullptr;
    int (*decodeHeaderin)(th_info*, th_comment*, th_setup_info**, ogg_packet*) = nullptr;
    th_dec_ctx* (*decodeAlloc)(const th_info*, const th_setup_info*) = nullptr;
    void (*decodeFree)(th_dec_ctx*) = nullptr;
    int (*decodePacketin)(th_dec_ctx*, const ogg_packet*, ogg_int64_t*) = nullptr;
    int (*decodeYcbcrOut)(th_dec_ctx*, th_ycbcr_buffer) = nullptr;
    bool ready = false;

    TheoraCalls() {
        const base::LoadedLibrary library("libtheoradec.so.1");
        // The chain stops at the first name not found and leaves the later pointers null, so
        // nothing in the table may be called unless ready is true.
        ready = library.find("th_info_init", infoInit) && library.find("th_info_clear", infoClear) &&
                library.find("th_comment_init", commentInit) &&
                library.find("th_comment_clear", commentClear) && library.find("th_setup_free", setupFree) &&
                library.find("th_decode_headerin", decodeHeaderin) &&
                library.find("th_decode_alloc", decodeAlloc) && library.find("th_decode_free", decodeFree) &&
                library.find("th_decode_packetin", decodePacketin) &&
                library.find("th_decode_ycbcr_out", decodeYcbcrOut);
    }
};

// Null when libtheoradec is missing. Frame thread only, like the clips.
const TheoraCalls* theoraCalls() {
    // Built on the first call only, so a failed load is remembered and not tried again during the
    // run.
    static const TheoraCalls calls;
    return calls.ready ? &calls : nullptr;
}

// The three Theora headers, gathered while the pages are scanned.
struct TheoraHeaders {
    th_info info;
    th_comment comment;
    th_setup_info* setup = nullptr;

    const TheoraCalls& th;

    explicit TheoraHeaders(const TheoraCalls& calls) : th(calls) {
        th.infoInit(&info);
        th.commentInit(&comment);
    }
    ~TheoraHeaders() {
        // setup is still null when a file is refused before its third header; th_setup_free
        // accepts that.
        th.setupFree(setup);
        th.commentClear(&comment);
        th.infoClear(&info);
    }
    TheoraHeaders(const TheoraHeaders&) = delete;
    TheoraHeaders& operator=(const TheoraHeaders&) = delete;
};

// Holds the whole file in libogg's own buffer and cuts it into pages. The bytes are copied in, so
// the source vector is not referred to afterwards.
class OggSync {
public:
    explicit OggSync(const std::vector<unsigned char>& bytes) {
        ogg_sync_init(&state_);
        if (bytes.empty()) return;
        // The cast to long holds where long is 32 bits: readWholeFile allows at most 268435456
        // bytes, below the 2147483647 limit.
        char* buffer = ogg_sync_buffer(&state_, static_cast<long>(bytes.size()));
        std::memcpy(buffer, bytes.data(), bytes.size());
        ogg_sync_wrote(&state_, static_cast<long>(bytes.size()));
    }
    ~OggSync() { ogg_sync_clear(&state_); }
    OggSync(const OggSync&) = delete;
    OggSync& operator=(const OggSync&) = delete;

    // 1: a page; 0: no complete page left; -1: bytes had to be skipped (damage or not Ogg at all).
    int nextPage(ogg_page& page) { return ogg_sync_pageout(&state_, &page); }

private:
    ogg_sync_state state_;
};

// Joins the pages of one logical stream into packets. open_ records whether libogg's state needs
// clearing, which lets the same object be closed and reopened while the scan tries one stream
// after another.
class OggStream {
public:
    OggStream() = default;
    ~OggStream() { close(); }
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    void openFor(int serial) {
        close();
        ogg_stream_init(&state_, serial);
        open_ = true;
    }
    void close() {
        if (open_) ogg_stream_clear(&state_);
        open_ = false;
    }
    bool isOpen() const { return open_; }
    int serial() const { return state_.serialno; }
    bool addPage(ogg_page& page) { return ogg_stream_pagein(&state_, &page) == 0; }
    // 1: a packet; 0: none yet; -1: a gap (a page of this stream was lost).
    int nextPacket(ogg_packet& packet) { return ogg_stream_packetout(&state_, &packet); }

private:
    ogg_stream_state state_{};
    bool open_ = false;
};

// An empty file is not a failure here: it comes back as an empty vector and parseClip refuses it.
// Nothing is returned only when the read itself failed, which is logged.
std::optional<std::vector<unsigned char>> readWholeFile(const std::filesystem::path& file) {
    // The logo clip is a few MB; a file past this is not one of the game's.
    constexpr std::size_t kMaxFileBytes = 256 * 1024 * 1024;
    base::FileBytes read = base::readRegularFile(file, kMaxFileBytes);
    if (auto* problem = std::get_if<base::FileProblem>(&read)) {
        log::error(fmt::format("video: cannot read {}: {}", file.string(), problem->reason));
        return std::nullopt;
    }
    const std::string& bytes = std::get<std::string>(read);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// Scans every page: finds the first Theora stream, reads its headers and keeps its frame packets.
// Answers an empty text on success, else why the file is refused.
std::string parseClip(const std::vector<unsigned char>& bytes, TheoraHeaders& headers,
                      std::vector<std::vector<unsigned char>>& frames) {
    if (bytes.empty()) return "is empty";
    OggSync sync(bytes);
    OggStream theora;
    bool headersDone = false;
    bool sawEndMark = false;
    int pageCount = 0;
    std::size_t consumed = 0;
    ogg_page page;
    ogg_packet packet;
    for (;;) {
        const int found = sync.nextPage(page);
        if (found == 0) break;
        if (found < 0) {
            if (pageCount == 0) return "is not an Ogg file";
            return fmt::format("is damaged (unreadable data after Ogg page {})", pageCount);
        }
        ++pageCount;
        // Pages of skipped streams count too, because the total is compared with the file size at
        // the end.
        consumed += static_cast<std::size_t>(page.header_len + page.body_len);

        if (!theora.isOpen()) {
            // Streams announce themselves on their first page; other streams (sound) are skipped.
            if (!ogg_page_bos(&page)) continue;
            theora.openFor(ogg_page_serialno(&page));
            // The first page of a Theora stream must yield its identification header as a complete
            // packet. A stream that yields none is dropped, and the search goes on with the next
            // page.
            if (!theora.addPage(page) || theora.nextPacket(packet) != 1) {
                theora.close();
                continue;
            }
            const int result =
                headers.th.decodeHeaderin(&headers.info, &headers.comment, &headers.setup, &packet);
            // Another codec's stream, such as sound: closing it lets the next opening page be
            // tried.
            if (result == TH_ENOTFORMAT) {
                theora.close();
                continue;
            }
            // Zero means libtheora took the packet for video data, which cannot come before the
            // headers; negative values are errors.
            if (result <= 0) return "has a damaged Theora header";
        } else if (ogg_page_serialno(&page) != theora.serial()) {
            continue;
        } else if (!theora.addPage(page)) {
            return fmt::format("is damaged (Ogg page {} does not fit its stream)", pageCount);
        }
        // Reached only for pages of the chosen stream, so the end mark of a sound stream does not
        // count.
        if (ogg_page_eos(&page)) sawEndMark = true;

        int next = 0;
        // One page can complete several packets or none, so packets are drained until libogg asks
        // for another page. On the stream's first page the identification header is already taken,
        // and this loop picks up what follows.
        while ((next = theora.nextPacket(packet)) != 0) {
            if (next < 0) return fmt::format("is damaged (video data missing before Ogg page {})", pageCount);
            if (headersDone) {
                // The packet points into libogg's memory, which later pages overwrite, so its
                // bytes are copied. A packet of zero bytes is kept as well: in Theora it is a
                // frame that repeats the previous picture.
                frames.emplace_back(packet.packet, packet.packet + packet.bytes);
                continue;
            }
            if (headers.th.decodeHeaderin(&headers.info, &headers.comment, &headers.setup, &packet) <= 0)
                return "has a damaged Theora header";
            headersDone = headers.setup != nullptr;  // the setup header is the last of the three
        }
    }
    if (pageCount == 0) return "is not an Ogg file";
    // libogg reports an unfinished last page simply as no more pages. If a 10000 byte file has its
    // last page starting at 9000 and needing 1200 bytes, consumed stops at 9000 and the mismatch
    // shows the cut.
    if (consumed != bytes.size()) return "is truncated (it ends inside an Ogg page)";
    if (!theora.isOpen()) return "has no Theora video stream";
    if (!headersDone) return "is truncated (its Theora headers are incomplete)";
    if (frames.empty()) return "has no frames";
    if (!sawEndMark) return "is truncated (its video stream has no end mark)";
    const th_info& info = headers.info;
    if (info.pic_width == 0 || info.pic_height == 0) return "has an empty picture";
    // The frame rate is later divided out and used as a divisor for the duration, so neither part
    // may be zero.
    if (info.fps_numerator == 0 || info.fps_denominator == 0) return "has no frame rate";
    if (info.pixel_fmt == TH_PF_RSVD) return "uses a reserved pixel format";
    return {};
}

// The default covers 4:2:0, as parseClip has already refused the reserved format.
ChromaSampling samplingOf(th_pixel_fmt format) {
    switch (format) {
        case TH_PF_422:
            return ChromaSampling::Half422;
        case TH_PF_444:
            return ChromaSampling::Full444;
        default:
            return ChromaSampling::Half420;
    }
}

}  // namespace

void VideoClip::DecoderDeleter::operator()(th_dec_ctx* decoder) const {
    theoraCalls()->decodeFree(decoder);  // loaded: the decoder came from it
}

VideoClip::~VideoClip() = default;

std::unique_ptr<VideoClip> VideoClip::open(const std::filesystem::path& file) {
    const auto bytes = readWholeFile(file);
    if (!bytes) return nullptr;

    // Fetched before the scan, because reading the headers already calls into libtheora.
    const TheoraCalls* th = theoraCalls();
    if (!th) {
        log::error(
            fmt::format("video: {} cannot be played: libtheoradec.so.1 could not be loaded", file.string()));
        return nullptr;
    }
    TheoraHeaders headers(*th);
    std::unique_ptr<VideoClip> clip(new VideoClip());
    // Frames go straight into the clip; on refusal the clip is destroyed together with whatever
    // was gathered.
    const std::string refusal = parseClip(*bytes, headers, clip->frames_);
    if (!refusal.empty()) {
        log::error(fmt::format("video: {} {}", file.string(), refusal));
        return nullptr;
    }
    clip->decoder_.reset(th->decodeAlloc(&headers.info, headers.setup));
    if (!clip->decoder_) {
        log::error(fmt::format("video: {} has Theora headers the decoder refuses", file.string()));
        return nullptr;
    }
    // The headers are freed when this function returns, so everything needed for playback is
    // copied into the clip.
    const th_info& info = headers.info;
    clip->name_ = file.filename().string();
    clip->width_ = static_cast<int>(info.pic_width);
    clip->height_ = static_cast<int>(info.pic_height);
    clip->pictureX_ = static_cast<int>(info.pic_x);
    clip->pictureY_ = static_cast<int>(info.pic_y);
    clip->sampling_ = samplingOf(info.pixel_fmt);
    // Kept as a fraction until here: 30000 over 1001 gives about 29.97 frames a second.
    clip->frameRate_ = static_cast<double>(info.fps_numerator) / static_cast<double>(info.fps_denominator);
    return clip;
}

std::unique_ptr<VideoClip> VideoClip::openResource(const resources::ResourceStore& store,
                                                   std::string_view path) {
    // The store says why a resource is missing.
    const auto file = store.locate(path, {".ogv", ""});
    return file ? open(*file) : nullptr;
}

// Frames must be decoded in order, since a Theora frame may build on earlier ones. nextFrame_
// moves on only after success, so after a failure frameIndex still names the last good frame, and
// failed_ makes each later call answer EndOfStream without logging again.
FrameStep VideoClip::decodeNextFrame() {
    if (failed_ || nextFrame_ >= frameCount()) return FrameStep::EndOfStream;
    auto& data = frames_[static_cast<std::size_t>(nextFrame_)];
    ogg_packet packet{};
    packet.packet = data.data();
    packet.bytes = static_cast<long>(data.size());
    // Set on the last packet only: with 50 frames, when nextFrame_ is 49.
    packet.e_o_s = nextFrame_ + 1 == frameCount() ? 1 : 0;
    packet.granulepos = -1;  // the decoder counts frames itself
    // The three header packets are numbers 0 to 2, so frame 0 is packet 3.
    packet.packetno = nextFrame_ + 3;
    const int result = theoraCalls()->decodePacketin(decoder_.get(), &packet, nullptr);
    // A repeated picture is a success and still counts as a frame.
    if (result != 0 && result != TH_DUPFRAME) {
        log::error(
            fmt::format("video: {} frame {} cannot be decoded (libtheora error {}); the clip ends there",
                        name_, nextFrame_, result));
        failed_ = true;
        return FrameStep::EndOfStream;
    }
    ++nextFrame_;
    return result == TH_DUPFRAME ? FrameStep::SamePicture : FrameStep::NewPicture;
}

void VideoClip::copyPicture(RgbaImage& out) {
    th_ycbcr_buffer planes;
    // The planes point into the decoder's own memory and hold good only until the next frame is
    // decoded, so they are converted at once and not kept.
    theoraCalls()->decodeYcbcrOut(decoder_.get(), planes);
    YCbCrPicture picture;
    picture.luma = {planes[0].data, planes[0].stride};
    picture.blueDifference = {planes[1].data, planes[1].stride};
    picture.redDifference = {planes[2].data, planes[2].stride};
    picture.sampling = sampling_;
    // The planes cover the whole coded frame; this offset and size select the part meant for
    // display.
    picture.x = pictureX_;
    picture.y = pictureY_;
    picture.width = width_;
    picture.height = height_;
    convertToRgba(picture, out);
}

}  // namespace engine::video
