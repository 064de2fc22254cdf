// The game's own fonts: built from the texts it shows, they must hold a glyph for every character
// of every language file, of every text in the scene and template files and of what the widgets add
// themselves, in both weights, and the renderer must draw with them rather than with whatever the
// system has.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/font_library.h"
#include "engine/render/text_layout.h"
#include "engine/ui/text.h"

using engine::render::FontFace;
using engine::render::FontLibrary;
using engine::render::ShippedFonts;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct ShownText {
    std::string where;
    std::string text;
};

// The text of every key=text line of every language file.
std::vector<ShownText> languageTexts() {
    std::vector<ShownText> texts;
    for (const auto& entry : fs::directory_iterator(fs::path(RAVO_SOURCE_DIR) / "resources" / "Language")) {
        std::istringstream lines(readFile(entry.path()));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            const size_t equals = line.find('=');
            if (equals != std::string::npos)
                texts.push_back({entry.path().filename().string() + ":" + std::to_string(number),
                                 line.substr(equals + 1)});
        }
    }
    return texts;
}

void collectTextFields(const nlohmann::json& value, const std::string& where, std::vector<ShownText>& out) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (item.is_string() && (key == "text" || key.ends_with("Text"))) out.push_back({where, item});
            collectTextFields(item, where, out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) collectTextFields(item, where, out);
    }
}

// Every authored text of the scenes, templates and records.
std::vector<ShownText> sceneTexts() {
    std::vector<ShownText> texts;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(RAVO_SOURCE_DIR) / "resources")) {
        if (entry.path().extension() != ".json") continue;
        const auto document = nlohmann::json::parse(readFile(entry.path()), nullptr, false);
        EXPECT_FALSE(document.is_discarded()) << entry.path();
        collectTextFields(document, entry.path().lexically_relative(RAVO_SOURCE_DIR).string(), texts);
    }
    return texts;
}

class ShippedFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto found = engine::render::findShippedFonts();
        ASSERT_TRUE(found.has_value()) << "the build made no fonts";
        shipped = *found;
    }
    // Names the characters of `text` that `face` lacks.
    std::string missing(const FontFace& face, const std::string& text) {
        std::string lacking;
        for (size_t i = 0; i < text.size();) {
            size_t length = 1;
            const auto lead = static_cast<unsigned char>(text[i]);
            if (lead >= 0xF0)
                length = 4;
            else if (lead >= 0xE0)
                length = 3;
            else if (lead >= 0xC0)
                length = 2;
            const std::string one = text.substr(i, length);
            if (!fonts.covers(face, one)) lacking += one;
            i += length;
        }
        return lacking;
    }

    ShippedFonts shipped;
    FontLibrary fonts{{}};
};

TEST_F(ShippedFontsTest, EveryLanguageAndSceneTextHasItsGlyphsInBothWeights) {
    std::vector<ShownText> texts = languageTexts();
    const size_t fromLanguages = texts.size();
    for (auto& text : sceneTexts()) texts.push_back(std::move(text));
    texts.push_back(
        {"the ellipsis of a text keeping its end in view", std::string(engine::ui::Text::kEllipsis)});
    ASSERT_GT(fromLanguages, 100u);
    ASSERT_GT(texts.size(), fromLanguages);
    for (const std::string& file : {shipped.regular, shipped.bold}) {
        const FontFace face{"", file, 0};
        for (const ShownText& shown : texts)
            EXPECT_TRUE(fonts.covers(face, shown.text))
                << shown.where << ": " << file << " lacks \"" << missing(face, shown.text) << "\" of \""
                << shown.text << '"';
    }
}

TEST_F(ShippedFontsTest, HoldsOnlyWhatTheGameShows) {
    const FontFace regular{"", shipped.regular, 0};
    // Characters no text of the game uses are cut away, so the check can fail.
    EXPECT_FALSE(fonts.covers(regular, "龘"));
    EXPECT_FALSE(fonts.covers(regular, "🎮"));
    EXPECT_TRUE(fonts.covers(regular, "Score: 0123456789 {}%!?"));
    EXPECT_LT(fs::file_size(shipped.regular), 1024u * 1024u);
    EXPECT_LT(fs::file_size(shipped.bold), 1024u * 1024u);
}

TEST_F(ShippedFontsTest, TheRendererSetsTextInTheShippedFacesWithARealBold) {
    engine::render::TextLayout layout;
    engine::render::TextStyle style;
    style.size = 32;
    EXPECT_EQ(layout.layout("手速大挑战 Quick Fingers", style).face.file, shipped.regular);
    style.bold = true;
    EXPECT_EQ(layout.layout("手速大挑戰", style).face.file, shipped.bold);
    // Bold strokes are thicker: the same characters at the same size carry more ink.
    auto ink = [&](bool bold) {
        style.bold = bold;
        const auto image = layout.rasterise("疯狂按钮", style);
        long total = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) total += image.at(x, y).a;
        return total;
    };
    EXPECT_GT(ink(true), ink(false) * 5 / 4);
}

// A shipped file that is not a font (a damaged install): one error line naming it, and the texts are
// set in the system's fonts instead.
TEST(ShippedFontsDamaged, AnUnreadableFileIsNamedOnceAndTheSystemsFontsServe) {
    const fs::path broken =
        fs::temp_directory_path() / ("ravo_not_a_font_" + std::to_string(::getpid()) + ".otf");
    std::ofstream(broken) << "not a font";
    engine::log::Capture log;
    FontLibrary fonts(FontLibrary::defaultFamilies(), ShippedFonts{broken.string(), broken.string()});
    const auto face = fonts.faceFor("Play", false);
    fonts.faceFor("Again", false);
    fs::remove(broken);
    ASSERT_TRUE(face.has_value());
    EXPECT_NE(face->file, broken.string());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(broken.string()), std::string::npos) << log.errors()[0];
}

}  // namespace
