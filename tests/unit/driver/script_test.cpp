/*
 * Checks the scripted driver's language without running a script: parsing lines into typed
 * commands, the errors for bad lines, splitting quoted words, and matching object paths against a
 * scene. Parsing gives either a whole script or one error, so the tests first ask which of the two
 * they hold. Only the path test needs an engine, because it resolves names to objects.
 */
#include <gtest/gtest.h>

#include "engine/driver/object_path.h"
#include "engine/driver/script.h"

using namespace engine::driver;

TEST(DriverScript, ParsesEveryCommandAndSkipsCommentsAndBlanks) {
    auto parsed = Script::parse(
        "# start\n\nframes 3\ntap MainUI/playBtn\ndown a\nup a\ntap-text \"Play now\" LevelUI\n"
        "circle LevelClock/face -90 30\npinch 1.5 20\nkey Escape\nuntil-state ResultUI 7000\n"
        "screenshot out.png\nreport\n");
    ASSERT_TRUE(std::holds_alternative<Script>(parsed));
    std::vector<ScriptLine> lines;
    std::get<Script>(parsed).forEachLine([&](const ScriptLine& line) {
        lines.push_back(line);
        return true;
    });
    // The text has 13 lines. The comment and the blank line give no command but still count in the
    // numbering, so the first command is number 3.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].number, 3);
    // std::get throws if the variant holds another type, so these reads check the kind of command
    // as well as its values.
    EXPECT_EQ(std::get<FramesCommand>(lines[0].command).count, 3);
    EXPECT_EQ(std::get<PointerCommand>(lines[1].command).path, "MainUI/playBtn");
    // tap and down parse into the same command type and are told apart by kind.
    EXPECT_EQ(std::get<PointerCommand>(lines[2].command).kind, PointerCommand::Kind::Down);
    const auto& tapText = std::get<TapTextCommand>(lines[4].command);
    EXPECT_EQ(tapText.text, "Play now");
    EXPECT_EQ(tapText.underPath, "LevelUI");
    const auto& circle = std::get<CircleCommand>(lines[5].command);
    EXPECT_FLOAT_EQ(circle.degrees, -90);
    EXPECT_EQ(circle.frames, 30);
    EXPECT_FLOAT_EQ(std::get<PinchCommand>(lines[6].command).factor, 1.5f);
    EXPECT_EQ(std::get<UntilStateCommand>(lines[8].command).maxFrames, 7000);
    EXPECT_TRUE(std::holds_alternative<ReportCommand>(lines[10].command));
}

TEST(DriverScript, BadLinesNameTheirNumber) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"frames 1\nfly away\n", 2},
        {"frames -1\n", 1},
        {"frames x\n", 1},
        {"tap\n", 1},
        {"tap-text \"open\n", 1},
        {"circle a 90 0\n", 1},
        {"pinch 0 10\n", 1},
        {"until-state A\n", 1},
        {"report now\n", 1},
        {"\n\n# c\nscreenshot\n", 4},
        {"key Escape\nkey Bogus\n", 2},
        {"key escape\n", 1},
        {"key \"\"\n", 1},
        {"type\n", 1},
        {"type a b\n", 1},
    };
    for (const Case& c : cases) {
        auto parsed = Script::parse(c.text);
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << c.text;
        EXPECT_EQ(std::get<ScriptError>(parsed).line, c.line) << c.text;
    }
}

TEST(DriverScript, FrameCountsAreBoundedAndTheErrorSaysTheBound) {
    // Covers the commands that take a frame count. 10000001 is the first value over the bound, and
    // 2147483647 still fits an int, so a check for overflow alone would let it through.
    const char* cases[] = {"circle LevelClock/face 90 2147483647\n", "pinch 2 2147483647\n",
                           "frames 10000001\n", "until-state ResultUI 2147483647\n"};
    for (const char* text : cases) {
        auto parsed = Script::parse(text);
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << text;
        EXPECT_NE(std::get<ScriptError>(parsed).message.find("to 10000000"), std::string::npos)
            << std::get<ScriptError>(parsed).message;
    }
    // The bound itself is accepted.
    EXPECT_TRUE(std::holds_alternative<Script>(Script::parse("circle a 90 10000000\nframes 10000000\n")));
}

TEST(DriverScript, KeyTakesTheNamesTheWindowGivesKeys) {
    // These scripts end without a line break, so the last line must parse without one.
    for (const char* name : {"A", "U", "7", "Space", "Return", "Escape", "Left", "F1", "Backspace"})
        EXPECT_TRUE(std::holds_alternative<Script>(Script::parse(std::string("key ") + name))) << name;
}

TEST(DriverScript, QuotedWordsKeepSpacesAndEscapes) {
    // The raw string keeps its backslashes, so the splitter sees them. It drops the outer quotes
    // and turns each escaped quote into a plain one, which leaves three words.
    auto words = splitWords(R"(tap-text "say \"hi\" now" x)");
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, (std::vector<std::string>{"tap-text", "say \"hi\" now", "x"}));
}

TEST(DriverObjectPath, MatchesAncestorsInOrderNotNecessarilyAdjacent) {
    engine::core::Engine engine;
    auto& scene = engine.activeScene();
    auto* canvas = scene.createObject("Canvas");
    auto* main = canvas->createChild("MainUI");
    // Panel stands between MainUI and playBtn and is not named in the lookups below, so matching
    // has to skip over it.
    auto* playBtn = main->createChild("Panel")->createChild("playBtn");
    auto* level = canvas->createChild("LevelUI");
    auto* cellA = level->createChild("LevelItem")->createChild("startButton");
    auto* cellB = level->createChild("LevelItem")->createChild("startButton");
    auto* hidden = level->createChild("LevelItem");
    // This button's own flag stays on; only its parent is switched off, so matching has to take
    // ancestors into account.
    hidden->createChild("startButton");
    hidden->setActive(false);

    // Dereferences the parse result unchecked, so pass only well-formed paths; the malformed ones
    // below go straight to parse.
    auto find = [&](const char* text) { return findOne(engine, *ObjectPath::parse(text)); };
    EXPECT_EQ(find("MainUI/playBtn"), playBtn);
    EXPECT_EQ(find("Canvas/MainUI/playBtn"), playBtn);
    EXPECT_EQ(find("MainUI/Canvas/playBtn"), nullptr) << "order matters";
    EXPECT_EQ(find("LevelUI/startButton"), cellA);
    // The index counts matches from zero in creation order, and a path without one gives the first
    // match.
    EXPECT_EQ(find("LevelUI/startButton[1]"), cellB);
    EXPECT_EQ(find("LevelUI/startButton[2]"), nullptr) << "inactive objects do not match";
    EXPECT_EQ(findAll(engine, *ObjectPath::parse("startButton")).size(), 2u);
    // An empty path, an empty step, an unclosed bracket, an index that is not a number, a negative
    // index and a leading slash.
    for (const char* bad : {"", "a//b", "a[", "a[x]", "a[-1]", "/a"})
        EXPECT_FALSE(ObjectPath::parse(bad)) << bad;
}

TEST(DriverScript, TypeTakesOneTextQuotedWhenItHasSpaces) {
    // The text mixes spaces, digits and non-ASCII characters, which must come through unchanged as
    // one word.
    auto parsed = Script::parse("type \"AB 12 礼包\"\n");
    ASSERT_TRUE(std::holds_alternative<Script>(parsed));
    std::vector<std::string> texts;
    std::get<Script>(parsed).forEachLine([&](const ScriptLine& line) {
        texts.push_back(std::get<TypeCommand>(line.command).text);
        return true;
    });
    EXPECT_EQ(texts, std::vector<std::string>{"AB 12 礼包"});
}
