// The browser's Ogg Vorbis decoder (stb_vorbis) against the desktop's (libvorbisfile): every clip
// the game ships must come out the same to within one sample unit, so a sound heard in the browser
// is the sound heard on the desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/libvorbis/libvorbis_decoder.h"
#include "engine/audio/stb_vorbis/stb_vorbis_decoder.h"

namespace {

namespace fs = std::filesystem;
using engine::audio::decodeWithLibvorbis;
using engine::audio::decodeWithStbVorbis;

const fs::path kSource(RAVO_SOURCE_DIR);

// Gives an empty vector for a file that cannot be opened; the decoders then report the failure
// through their error text.
std::vector<std::byte> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> raw{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::byte> bytes(raw.size());
    std::memcpy(bytes.data(), raw.data(), raw.size());
    return bytes;
}

// Every clip of the shipped resources, and the test tones (mono and stereo).
std::vector<std::string> oggClips() {
    std::vector<std::string> clips;
    // Paths are kept relative to the source root, so test names do not depend on where the tree
    // lies; the test puts the root back in front. The extension must be lower-case .ogg to match.
    for (const fs::path& root : {kSource / "resources", kSource / "tests" / "fixtures" / "audio"})
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.path().extension() == ".ogg")
                clips.push_back(fs::relative(entry.path(), kSource).string());
    // Directory order is unspecified, and sorting keeps the order of the tests the same
    // everywhere.
    std::sort(clips.begin(), clips.end());
    return clips;
}

class OggDecodersAgree : public testing::TestWithParam<std::string> {};

TEST_P(OggDecodersAgree, OnEverySampleToWithinOneUnit) {
    const auto bytes = readFile(kSource / GetParam());
    const auto desktop = decodeWithLibvorbis(bytes);
    const auto browser = decodeWithStbVorbis(bytes);
    // Checked before pcm is dereferenced; on failure the decoder's own message is printed.
    ASSERT_TRUE(desktop.pcm) << desktop.error;
    ASSERT_TRUE(browser.pcm) << browser.error;
    EXPECT_EQ(browser.pcm->sampleRate, desktop.pcm->sampleRate);
    EXPECT_EQ(browser.pcm->channels, desktop.pcm->channels);
    // Has to stop the test on a mismatch, because the loop uses one index for both sample lists.
    ASSERT_EQ(browser.pcm->samples.size(), desktop.pcm->samples.size());
    std::size_t worstAt = 0;
    int worst = 0;
    for (std::size_t i = 0; i < desktop.pcm->samples.size(); ++i) {
        const int difference = std::abs(browser.pcm->samples[i] - desktop.pcm->samples[i]);
        // Strictly greater, so the position reported is the first place where the worst difference
        // occurs.
        if (difference > worst) worst = difference, worstAt = i;
    }
    EXPECT_LE(worst, 1) << "at sample " << worstAt;
}

// Turns resources/Sound/bgm.ogg into resources_Sound_bgm_ogg. Two paths that differ only in
// punctuation would get the same name, which GoogleTest does not accept.
std::string clipTestName(const testing::TestParamInfo<std::string>& clip) {
    std::string name = clip.param;
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(ShippedClips, OggDecodersAgree, testing::ValuesIn(oggClips()), clipTestName);

// The comparison covers only what the search finds, so this makes sure that the search reaches the
// shipped music.
TEST(OggDecodersAgree, CoverTheGamesOwnMusic) {
    const auto clips = oggClips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "resources/Sound/bgm.ogg"), clips.end());
}

// Each refusal must come back as no sound plus an error text, not as part of a clip.
TEST(StbVorbisDecoder, RefusesWhatItCannotPlayWhole) {
    const auto mono = readFile(kSource / "tests/fixtures/audio/tone_mono.ogg");
    std::vector<std::byte> chain = mono;
    // The same stream twice, so the format does not change and chaining alone is the ground for
    // refusal.
    chain.insert(chain.end(), mono.begin(), mono.end());
    const std::vector<std::byte> headersOnly(mono.begin(), mono.begin() + 200);
    const std::vector<std::byte> notOgg(64, std::byte{'x'});
    struct Case {
        const char* name;
        std::vector<std::byte> bytes;
        const char* error;
    };
    for (const Case& c :
         {Case{"chain", chain, "chained streams are not supported"}, Case{"headers_only", headersOnly, ""},
          Case{"not_ogg", notOgg, ""}, Case{"empty", {}, ""}}) {
        const auto result = decodeWithStbVorbis(c.bytes);
        EXPECT_FALSE(result.pcm) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
        // Exact wording is compared only where the case gives one; for the others some message is
        // enough.
        if (*c.error) {
            EXPECT_EQ(result.error, c.error) << c.name;
        }
    }
}

}  // namespace
