/*
 * Checks that sound bytes become 16-bit clips, and that input which cannot be played gives a null
 * clip and a logged error saying why. Good input comes from tone files in the source tree and from
 * WAV images put together in memory; bad input is made by cutting, damaging or joining those same
 * sources. Table-driven suites send them through load and decode, a temp-folder suite covers
 * failures on disk, and the last tests hand raw samples to fromPcm. A log capture has to exist
 * before the call under test, because the expectations read what it collected.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/log.h"
#include "unit/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::audio::AudioClip;
using engine::audio::PcmData;

const fs::path kFixtures = fs::path(RAVO_SOURCE_DIR) / "tests" / "fixtures" / "audio";

// A file that cannot be opened gives an empty vector, not an error, so a missing fixture shows up
// later in the test that uses its bytes.
std::vector<std::byte> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream-buffer iterators take every byte; formatted extraction would skip those that look
    // like whitespace.
    std::vector<char> raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::byte> bytes(raw.size());
    std::memcpy(bytes.data(), raw.data(), raw.size());
    return bytes;
}

// Sign changes of one channel: a pure tone of f Hz gives about 2·f·duration of them.
int signChanges(const AudioClip& clip, int channel) {
    int changes = 0;
    const auto s = clip.samples();
    // Samples are interleaved, so the walk starts in the second frame and looks back one whole
    // frame. For the right channel of a stereo clip that is index 3 against 1, then 5 against 3.
    for (std::size_t i = static_cast<std::size_t>(channel + clip.channels()); i < s.size();
         i += static_cast<std::size_t>(clip.channels())) {
        const auto before = s[i - static_cast<std::size_t>(clip.channels())];
        // Zero counts as positive, so 5, 0, -5 is one change and not two.
        if ((before < 0) != (s[i] < 0)) ++changes;
    }
    return changes;
}

// Largest magnitude over all channels together, 0 for a clip without samples. The int holds the
// 32768 that -32768 turns into, which a 16-bit value could not.
int peak(const AudioClip& clip) {
    int p = 0;
    for (auto v : clip.samples()) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

// Expected facts of one tone file. Frames count one sample per channel, so seconds is frames /
// sampleRate whatever the channel count: 2205 / 11025 = 0.2.
struct FixtureCase {
    const char* file;
    int sampleRate;
    int channels;
    std::int64_t frames;
    double seconds;
};

class AudioClipFixture : public testing::TestWithParam<FixtureCase> {};

TEST_P(AudioClipFixture, LoadsFormatLengthAndTone) {
    const FixtureCase& c = GetParam();
    engine::log::Capture log;
    const auto clip = AudioClip::load(kFixtures / c.file);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(log.lines().empty());
    // The clip is named after the file without folder or extension, such as tone_mono.
    EXPECT_EQ(clip->name(), fs::path(c.file).stem().string());
    EXPECT_EQ(clip->sampleRate(), c.sampleRate);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frameCount(), c.frames);
    EXPECT_DOUBLE_EQ(clip->durationSeconds(), c.seconds);
    // Every fixture is a tone at -6 dB: half of full scale, whatever the encoding was.
    EXPECT_NEAR(peak(*clip), 16384, 1200);
    // Left carries 440 Hz and right 660 Hz, so swapped or mis-strided channels show up here.
    EXPECT_NEAR(signChanges(*clip, 0), 2 * 440 * c.seconds, 3);
    // A mono clip has no second channel to measure. In the 0.2 s stereo file the right channel
    // should change sign about 264 times and the left about 176, far beyond the tolerance of 3.
    if (c.channels == 2) {
        EXPECT_NEAR(signChanges(*clip, 1), 2 * 660 * c.seconds, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, AudioClipFixture,
                         testing::Values(FixtureCase{"tone_16bit_mono.wav", 8000, 1, 4000, 0.5},
                                         FixtureCase{"tone_16bit_stereo.wav", 11025, 2, 2205, 0.2},
                                         FixtureCase{"tone_8bit_stereo.wav", 8000, 2, 2000, 0.25},
                                         FixtureCase{"tone_float_mono.wav", 8000, 1, 1000, 0.125},
                                         FixtureCase{"tone_mono.ogg", 8000, 1, 4000, 0.5},
                                         FixtureCase{"tone_stereo.ogg", 22050, 2, 5512, 5512.0 / 22050}),
                         [](const auto& tp) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so tone_mono.ogg becomes tone_mono_ogg.
                             std::string name = tp.param.file;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// A WAV written byte by byte, so every header field and sample can be chosen.
class WavBuilder {
public:
    // The format is the plain WAV tag: 1 for integer PCM, 2 for ADPCM, 3 for float. Nothing is
    // checked here, so impossible combinations can be written on purpose.
    WavBuilder(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
        : format_(format), channels_(channels), rate_(rate), bits_(bits) {}

    // Switches to the longer header whose main tag only says "look further on"; the real format
    // then goes into the sub-format field.
    WavBuilder& extensible() {
        extensible_ = true;
        return *this;
    }
    // Replaces the computed block size; 0 means compute it, so a block size of 0 cannot be forced
    // this way.
    WavBuilder& blockAlign(std::uint16_t value) {
        blockAlign_ = value;
        return *this;
    }
    // An odd-sized chunk ahead of the data: readers must skip its pad byte.
    WavBuilder& oddChunkFirst() {
        oddChunk_ = true;
        return *this;
    }
    // Leaves out the whole data chunk, header included, which is not the same as a data chunk of
    // length 0.
    WavBuilder& withoutData() {
        data_ = false;
        return *this;
    }
    // Raises only the size written in the data header. Two 16-bit samples with 2 extra claim 6
    // bytes while 4 follow.
    WavBuilder& claimMoreData(std::uint32_t extra) {
        extraClaim_ = extra;
        return *this;
    }
    // Appends the values as they lie in memory, so T must match the bit depth given to the
    // constructor, and the host must be little-endian as WAV is.
    template <class T>
    WavBuilder& samples(std::initializer_list<T> values) {
        for (T v : values) {
            const auto* b = reinterpret_cast<const std::byte*>(&v);
            payload_.insert(payload_.end(), b, b + sizeof v);
        }
        return *this;
    }

    // Nothing is laid out until this call, so the setters may come in any order and one builder
    // can be written out repeatedly.
    std::vector<std::byte> bytes() const {
        std::vector<std::byte> out;
        text(out, "RIFF");
        u32(out, 0);  // readers do not need the RIFF size; the chunks say it all
        text(out, "WAVE");
        if (oddChunk_) {
            text(out, "LIST");
            u32(out, 3);
            text(out, "abc");
            // The pad byte is not part of the size of 3. It moves the next chunk to an even
            // offset: 12 + 8 + 3 + 1 = 24.
            out.push_back(std::byte{0});
        }
        text(out, "fmt ");
        // The plain fields take 16 bytes. The extensible form adds a 2-byte length and the 22
        // bytes it announces, 40 in all.
        u32(out, extensible_ ? 40 : 16);
        u16(out, extensible_ ? 0xFFFE : format_);
        u16(out, channels_);
        u32(out, rate_);
        // Bytes per frame: 2 channels of 16 bits give 4. Multiplying before dividing matters below
        // 8 bits, though 4-bit mono still comes out as 0.
        const std::uint16_t align =
            blockAlign_ ? blockAlign_ : static_cast<std::uint16_t>(channels_ * bits_ / 8);
        u32(out, rate_ * align);
        u16(out, align);
        u16(out, bits_);
        if (extensible_) {
            // The 22 bytes are 2 for valid bits, 4 for the speaker mask and 16 for the sub-format
            // GUID.
            u16(out, 22);
            u16(out, bits_);
            u32(out, 0);
            u16(out, format_);  // the sub-format GUID begins with the plain tag
            // Fills the GUID up to 16 bytes with zeros, so the extensible cases need a reader that
            // goes by the leading tag alone.
            for (int i = 0; i < 14; ++i) out.push_back(std::byte{0});
        }
        if (data_) {
            text(out, "data");
            u32(out, static_cast<std::uint32_t>(payload_.size()) + extraClaim_);
            out.insert(out.end(), payload_.begin(), payload_.end());
        }
        return out;
    }

private:
    // Stops before the terminating zero, so a chunk name takes exactly four bytes.
    static void text(std::vector<std::byte>& out, const char* s) {
        for (; *s; ++s) out.push_back(static_cast<std::byte>(*s));
    }
    // Low byte first, as RIFF wants: 8000 is 0x1F40 and is written 40 1F.
    static void u16(std::vector<std::byte>& out, std::uint16_t v) {
        out.push_back(static_cast<std::byte>(v & 0xFF));
        out.push_back(static_cast<std::byte>(v >> 8));
    }
    static void u32(std::vector<std::byte>& out, std::uint32_t v) {
        u16(out, static_cast<std::uint16_t>(v & 0xFFFF));
        u16(out, static_cast<std::uint16_t>(v >> 16));
    }

    std::uint16_t format_, channels_;
    std::uint32_t rate_;
    std::uint16_t bits_;
    std::uint16_t blockAlign_ = 0;
    bool extensible_ = false, oddChunk_ = false, data_ = true;
    std::uint32_t extraClaim_ = 0;
    std::vector<std::byte> payload_;
};

// One encoding and the samples it must decode to, interleaved when there are two channels.
struct ConversionCase {
    const char* name;
    WavBuilder wav;
    int channels;
    std::vector<std::int16_t> expected;
};

class AudioClipWavConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(AudioClipWavConversion, GivesExactSixteenBitSamples) {
    const ConversionCase& c = GetParam();
    const auto clip = AudioClip::decode(c.name, c.wav.bytes());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->sampleRate(), 8000);
    // Compared without tolerance, so a change in scaling or rounding fails here even if nobody
    // could hear it.
    EXPECT_EQ(std::vector<std::int16_t>(clip->samples().begin(), clip->samples().end()), c.expected);
}

// The expected values pin the scaling. Unsigned 255 gives (255 - 128) * 256 = 32512. Float is
// multiplied by 32767 and rounded: 0.5 is 16383.5 and becomes 16384, 0.25 becomes 8192, and -7 is
// first clamped to -1, giving -32767.
INSTANTIATE_TEST_SUITE_P(
    Encodings, AudioClipWavConversion,
    testing::Values(
        // 8-bit WAV is unsigned around 128.
        ConversionCase{"unsigned8",
                       WavBuilder(1, 1, 8000, 8).samples<std::uint8_t>({0, 128, 255}),
                       1,
                       {-32768, 0, 32512}},
        ConversionCase{"signed16_stereo",
                       WavBuilder(1, 2, 8000, 16).samples<std::int16_t>({-32768, 32767, 1, -1}),
                       2,
                       {-32768, 32767, 1, -1}},
        // Float is clamped to full scale.
        ConversionCase{"float32",
                       WavBuilder(3, 1, 8000, 32).samples<float>({-1.0f, 0.0f, 0.5f, 2.0f, -7.0f}),
                       1,
                       {-32767, 0, 16384, 32767, -32767}},
        ConversionCase{
            "float32_extensible", WavBuilder(3, 1, 8000, 32).extensible().samples<float>({0.25f}), 1, {8192}},
        ConversionCase{"pcm16_after_odd_chunk",
                       WavBuilder(1, 1, 8000, 16).extensible().oddChunkFirst().samples<std::int16_t>({7, -7}),
                       1,
                       {7, -7}}),
    [](const auto& tp) { return std::string(tp.param.name); });

struct BadBytesCase {
    const char* name;
    std::vector<std::byte> bytes;
    const char* reason;  // part of the one error line
};

// Works on its own copy, and a keep beyond the end changes nothing.
std::vector<std::byte> cut(std::vector<std::byte> bytes, std::size_t keep) {
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

// Flips bits in 16 bytes and keeps the length, so the damage cannot pass for truncation. There is
// no bounds check: from + 16 must not exceed the size.
std::vector<std::byte> damaged(std::vector<std::byte> bytes, std::size_t from) {
    for (std::size_t i = from; i < from + 16; ++i) bytes[i] ^= std::byte{0x5A};
    return bytes;
}

// Each Ogg page opens with the letters OggS, so the last match marks the last page. The view gets
// an explicit length because the data contains zero bytes.
std::size_t lastPageStart(const std::vector<std::byte>& ogg) {
    return std::string_view(reinterpret_cast<const char*>(ogg.data()), ogg.size()).rfind("OggS");
}

// Where the sound data of the last Ogg page begins: damage there leaves every page header intact,
// so only the page checksum can tell.
std::size_t lastPageBody(const std::vector<std::byte>& ogg) {
    const std::size_t page = lastPageStart(ogg);
    // A page header has 27 fixed bytes, the last of them the number of segments, then one length
    // byte per segment. With 3 segments the body starts 30 bytes into the page.
    return page + 27 + std::to_integer<std::size_t>(ogg[page + 26]);
}

std::vector<std::byte> joined(std::vector<std::byte> first, const std::vector<std::byte>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// GoogleTest calls this while it sets up the suite, before any test body runs, so the fixtures
// must be readable by then.
std::vector<BadBytesCase> badBytesCases() {
    const auto wav = readFile(kFixtures / "tone_16bit_mono.wav");
    const auto ogg = readFile(kFixtures / "tone_mono.ogg");
    const auto stereoOgg = readFile(kFixtures / "tone_stereo.ogg");
    const auto text = std::string("this is not a sound");
    std::vector<std::byte> garbage(text.size());
    std::memcpy(garbage.data(), text.data(), text.size());
    // A cut at 20 bytes ends after the 12-byte RIFF header and the first 8-byte chunk header. The
    // first Vorbis page is 58 bytes long, so offset 100 lies in the second, which the messages
    // call page 1.
    return {
        {"empty", {}, "empty file"},
        {"not_a_sound", garbage, "neither WAV nor Ogg Vorbis"},
        {"wav_cut_in_data", cut(wav, wav.size() / 2), "truncated"},
        {"wav_cut_in_header", cut(wav, 20), "truncated"},
        {"wav_without_data", WavBuilder(1, 1, 8000, 16).withoutData().bytes(), "no data chunk"},
        {"wav_data_claims_more",
         WavBuilder(1, 1, 8000, 16).samples<std::int16_t>({1, 2}).claimMoreData(2).bytes(), "truncated"},
        {"wav_24_bit", WavBuilder(1, 1, 8000, 24).samples<std::uint8_t>({1, 2, 3}).bytes(),
         "unsupported encoding"},
        {"wav_adpcm", WavBuilder(2, 1, 8000, 4).bytes(), "unsupported encoding"},
        {"wav_three_channels", WavBuilder(1, 3, 8000, 16).bytes(), "unsupported channel count 3"},
        {"wav_bad_block_size", WavBuilder(1, 2, 8000, 16).blockAlign(3).bytes(), "block size 3"},
        {"ogg_cut_in_headers", cut(ogg, 200), "truncated in Ogg page 1"},
        {"ogg_cut_in_sound", cut(ogg, ogg.size() - 100), "truncated in Ogg page"},
        // Cut where a page ends: every page left is whole, but the stream never closes.
        {"ogg_cut_between_pages", cut(ogg, lastPageStart(ogg)), "no end page"},
        {"ogg_damaged_header", damaged(ogg, 100), "damaged Ogg page 1"},
        {"ogg_damaged_sound", damaged(ogg, lastPageBody(ogg)), "damaged Ogg page"},
        {"ogg_chain_changes_format", joined(ogg, stereoOgg), "chained streams change format"},
    };
}

class AudioClipBadBytes : public testing::TestWithParam<BadBytesCase> {};

TEST_P(AudioClipBadBytes, AnswersNullWithOneErrorLine) {
    const BadBytesCase& c = GetParam();
    engine::log::Capture log;
    EXPECT_EQ(AudioClip::decode("Audio_btn", c.bytes), nullptr);
    // Asserted before the indexing below. Both counts being 1 means the single line is an error,
    // with no warning beside it.
    ASSERT_EQ(log.lines().size(), 1u);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("Audio_btn"), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find(c.reason), std::string::npos) << log.errors()[0];
}

INSTANTIATE_TEST_SUITE_P(Files, AudioClipBadBytes, testing::ValuesIn(badBytesCases()),
                         [](const auto& tp) { return std::string(tp.param.name); });

class AudioClipFiles : public testing::Test {
protected:
    test_support::TempFolder temp_{"audio-clip-test"};
    // Refers into temp_, so it must stay declared after it.
    const fs::path& folder_ = temp_.path();
};

TEST_F(AudioClipFiles, MissingFileLogsItsPathOnce) {
    engine::log::Capture log;
    // The Sound folder is not created either, so opening fails before there is anything to decode.
    const fs::path missing = folder_ / "Sound" / "nothing.wav";
    EXPECT_EQ(AudioClip::load(missing), nullptr);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(log.errors()[0],
              "audio: cannot load clip '" + missing.string() + "': No such file or directory");
}

TEST_F(AudioClipFiles, TruncatedFileOnDiskLogsItsPathOnce) {
    const auto whole = readFile(kFixtures / "tone_stereo.ogg");
    const fs::path file = folder_ / "shoot.ogg";
    // The temporary stream is closed at the end of this statement, so all 1000 bytes are on disk
    // before load reads them.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(whole.data()), 1000);
    engine::log::Capture log;
    EXPECT_EQ(AudioClip::load(file), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.errors().at(0).find(file.string()), std::string::npos);
}

TEST(AudioClipFromPcm, RefusesMalformedSound) {
    struct Case {
        PcmData pcm;
        const char* reason;
    };
    // Each case breaks one rule only: six samples do fill one frame of six channels, while three
    // samples in stereo are a frame and a half.
    const Case cases[] = {{{0, 1, {1, 2}}, "sample rate 0"},
                          {{8000, 6, {1, 2, 3, 4, 5, 6}}, "channel count 6"},
                          {{8000, 2, {1, 2, 3}}, "whole frames"}};
    for (const Case& c : cases) {
        engine::log::Capture log;
        EXPECT_EQ(AudioClip::fromPcm("made", c.pcm), nullptr);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find(c.reason), std::string::npos) << log.errors()[0];
    }
}

// No samples is not malformed as long as rate and channel count are valid: 0 frames at 44100 Hz
// last 0 seconds.
TEST(AudioClipFromPcm, EmptySoundIsAClipOfNoLength) {
    const auto clip = AudioClip::fromPcm("silence", {44100, 2, {}});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frameCount(), 0);
    EXPECT_EQ(clip->durationSeconds(), 0.0);
}

}  // namespace
