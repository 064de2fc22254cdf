// The play-time SDK's callback codes in a whole headless run, sent as the SDK would through the
// driver: the toasts show in the report, and 1000 ends the run.
#include <gtest/gtest.h>

#include <algorithm>

#include "integration/play_session.h"

using play_test::DataFolder;
using play_test::PlaySession;

namespace {

bool hasText(const nlohmann::json& snapshot, const std::string& text) {
    const auto& texts = snapshot["texts"];
    return std::any_of(texts.begin(), texts.end(),
                       [&](const nlohmann::json& t) { return t["text"] == text; });
}

bool logged(const nlohmann::json& snapshot, const std::string& line) {
    const auto& log = snapshot["log"];
    return std::find(log.begin(), log.end(), line) != log.end();
}

TEST(PlayTimeSdkPlay, TheSdkStartsWithTheGameAndItsToastsShow) {
    DataFolder data;
    PlaySession game(data.path());
    game.play("until-state MainUI 10\nsdk-callback 1002\nreport\nframes 90\nreport\n");
    EXPECT_TRUE(hasText(game.report()[0], "青少年模式已开启"));
    EXPECT_FALSE(hasText(game.report()[1], "青少年模式已开启")) << "a short toast goes";
    EXPECT_FALSE(game.engine().quitRequested());
}

TEST(PlayTimeSdkPlay, LeaveTheGameEndsTheRun) {
    DataFolder data;
    app::Options options;
    options.debug = true;  // the log is on in debug runs only
    PlaySession game(data.path(), options);
    game.play("until-state MainUI 10\nsdk-callback 1000\nreport\n");
    EXPECT_TRUE(game.engine().quitRequested());
    EXPECT_TRUE(logged(game.report()[0], "code = 1000,msg = sdk-callback"));
    EXPECT_TRUE(logged(game.report()[0], "launchobject 不为空"));
    const long frame = game.now()["frame"];
    game.play("frames 100\n");
    EXPECT_EQ(game.now()["frame"].get<long>(), frame) << "no frame runs after the game is left";
}

TEST(PlayTimeSdkPlay, ACodeThatIsNotANumberIsRefused) {
    DataFolder data;
    PlaySession game(data.path());
    EXPECT_EQ(game.run("sdk-callback ten\n"), 2);
    EXPECT_NE(game.errors().find("sdk-callback needs a whole-number CODE"), std::string::npos)
        << game.errors();
}

}  // namespace
