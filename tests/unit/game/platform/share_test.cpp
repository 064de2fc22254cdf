// Share: the native share call with its log lines, the plug-in found by its class name, and the screen
// captured into one PNG file that is replaced whole or kept whole. JoinQQ's button and its link.
#include "src/platform/share.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>

#include "engine/log/log.h"
#include "engine/platform/display.h"
#include "engine/render/picture_file.h"
#include "engine/resources/config_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "services/share/share_plugin.h"
#include "src/platform/join_qq.h"
#include "unit/game/support/game_test_support.h"

namespace {

using game::platform::Share;
using services::share::ShareCall;
using services::share::SharePlugin;

class ShareTest : public ::testing::Test {
protected:
    // The class name is written before any Share exists, so start() finds it. A test that needs
    // another class rewrites the file before it calls start().
    ShareTest() {
        engine::log::setEnabled(true);
        game.resources.write("Config/Share.json",
                             R"({"sharePluginClass": "com.ravo.share.RavoSharePlugin"})");
    }

    // The Share of the scene, through its first frame.
    Share& start() {
        // The scene owns the component, so the returned reference is good only while the object
        // lives.
        Share* share = game.engine.activeScene().createObject("Share")->addComponent<Share>();
        game.engine.step();
        return *share;
    }
    // A screen of the given size filled with one colour.
    void showScreen(int width, int height, engine::core::Colour colour) {
        // The display is reopened at each call, so a test can change size as well as colour. The
        // canvas and picture are built once; the anchors from 0 to 1 stretch the picture over the
        // whole canvas, and later calls only recolour it.
        game.engine.service<engine::platform::Display>().openOffscreen(width, height);
        if (!picture_) {
            engine::core::SceneObject* canvas = game.engine.activeScene().createObject("Canvas");
            canvas->addComponent<engine::ui::Canvas>();
            engine::core::SceneObject* object = canvas->createChild("picture");
            engine::ui::RectTransform::of(*object).setAnchors({0, 0}, {1, 1});
            picture_ = object->addComponent<engine::ui::Image>();
        }
        picture_->setColour(colour);
    }
    std::filesystem::path image() const { return game.data.path() / "persistent" / "RavoGame.png"; }
    SharePlugin& plugin() { return game.engine.service<SharePlugin>(); }
    std::vector<std::string> filesBesideImage() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(image().parent_path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    game_test::GameTestEngine game;
    engine::ui::Image* picture_ = nullptr;
};

TEST_F(ShareTest, CallSharePassesFourStringsBetweenItsLogLines) {
    // Opened before start(), because the line about the plug-in class is logged while Share
    // starts.
    engine::log::Capture log;
    Share& share = start();
    const std::string path = image().string();
    const std::string startLine = std::string("share call start : ").append(path);
    EXPECT_EQ(Share::imagePath, path);

    share.CallShare("Quick Fingers", "My score", "I tapped 300 times", true);
    share.CallShare("Quick Fingers", "My score", "no picture", false);
    // The last argument of CallShare decides the fourth string: the image path or an empty one.
    // The path is passed although this test has captured no image.
    EXPECT_EQ(plugin().calls(),
              (std::vector<ShareCall>{{"Quick Fingers", "My score", "I tapped 300 times", path},
                                      {"Quick Fingers", "My score", "no picture", ""}}));
    std::vector<std::string> lines = log.texts();
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("share plug-in: "); });
    // The start line names the image path for both calls, even for the second, which hands the
    // plug-in no path.
    EXPECT_EQ(lines, (std::vector<std::string>{"sharePluginClass is not null", startLine, "share call end",
                                               startLine, "share call end"}));
    EXPECT_TRUE(log.errors().empty());
}

// The start line is still logged, then one error takes the place of the end line, and nothing
// reaches the plug-in.
TEST_F(ShareTest, WithoutThePluginClassTheCallEndsAfterItsFirstLine) {
    game.resources.write("Config/Share.json", R"({"sharePluginClass": "com.example.NoSuchClass"})");
    engine::log::Capture log;
    Share& share = start();
    share.CallShare("h", "s", "t", true);
    EXPECT_TRUE(plugin().calls().empty());
    EXPECT_EQ(log.texts(),
              (std::vector<std::string>{"sharePluginClass is null",
                                        std::string("share call start : ").append(Share::imagePath),
                                        "share call failed: no share plug-in class"}));
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST_F(ShareTest, TwoCapturesLeaveOneRgbPngOfTheLaterScreen) {
    Share& share = start();
    showScreen(64, 40, {1, 0, 0, 1});
    share.ScreenShot();
    game.engine.step();
    showScreen(64, 40, {0, 0, 1, 1});
    // Opened after the first capture, so the log holds just the single line of the second, which
    // names the image's folder.
    engine::log::Capture log;
    share.ScreenShot();
    game.engine.step();

    EXPECT_EQ(filesBesideImage(), std::vector<std::string>{"RavoGame.png"}) << "no temp file is left";
    const std::string bytes = test_support::readBytes(image());
    // In a PNG the 8-byte signature, the 8-byte chunk header and two 4-byte sizes fill bytes 0 to
    // 23, so bit depth is at 24 and colour type at 25.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8) << "8 bits a channel";
    EXPECT_EQ(bytes[25], 2) << "colour type RGB, no alpha";
    const std::optional<engine::render::Image> saved = engine::render::loadPicture(image().string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), 64);
    EXPECT_EQ(saved->height(), 40);
    // Two opposite corners and the middle must all be blue, so no part of the red capture remains.
    // Alpha reads 255 because the file stores none.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{63, 39}, std::pair{32, 20}})
        EXPECT_EQ(saved->at(x, y), (engine::render::Pixel{0, 0, 255, 255})) << x << "," << y;
    EXPECT_EQ(log.texts(), std::vector<std::string>{image().parent_path().string()});
}

TEST_F(ShareTest, ACaptureThatCannotBeWrittenKeepsTheEarlierImageWhole) {
    Share& share = start();
    showScreen(300, 200, {1, 0, 0, 1});
    share.ScreenShot();
    game.engine.step();
    const std::string earlier = test_support::readBytes(image());
    // The red image is over 200 bytes, so a green one of the same size and layout is expected to
    // overrun the 100-byte limit below.
    ASSERT_GT(earlier.size(), 200u);

    // As on a full disk: no file may grow past 100 bytes (EFBIG in place of ENOSPC).
    showScreen(300, 200, {0, 1, 0, 1});
    engine::log::Capture log;
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error; the signal's default action
    // would end the test process.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered. Keeping the hard limit lets the process raise the soft one
    // again without special rights.
    const rlimit small{100, saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit covers the whole process, so it is held for just this capture and its step and is
    // restored before the results are checked.
    share.ScreenShot();
    game.engine.step();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(test_support::readBytes(image()), earlier);
    EXPECT_EQ(filesBesideImage(), std::vector<std::string>{"RavoGame.png"});
    // The one error must name the final image path, which is what a reader of the log would look
    // for.
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(image().string()), std::string::npos) << log.errors()[0];

    share.ScreenShot();  // the disk has room again: the game plays on and the next capture lands
    game.engine.step();
    // The screen is still green from before the failure, so a green pixel shows that this capture
    // replaced the red image.
    EXPECT_EQ(engine::render::loadPicture(image().string())->at(1, 1),
              (engine::render::Pixel{0, 255, 0, 255}));
}

TEST_F(ShareTest, ACaptureIntoADataFolderThatCannotHoldFilesIsOneLine) {
    // A file where the persistent folder belongs: nothing can be created in it, not even by root.
    game.data.write("persistent", "not a folder");
    Share& share = start();
    showScreen(20, 20, {1, 0, 0, 1});
    engine::log::Capture log;
    share.ScreenShot();
    game.engine.step();
    // A second step would show a failed capture being tried or reported again on the next frame.
    game.engine.step();
    EXPECT_EQ(test_support::readBytes(game.data.path() / "persistent"), "not a folder");
    const std::vector<std::string> errors = log.errors();
    // Only lines that name the image are counted, since other code may log its own errors about
    // the same folder.
    EXPECT_EQ(
        std::count_if(errors.begin(), errors.end(),
                      [](const std::string& line) { return line.find("RavoGame.png") != std::string::npos; }),
        1)
        << testing::PrintToString(errors);
}

// showScreen() is not called, so there is no display to read from; the request ends in one error
// and creates no file.
TEST_F(ShareTest, ACaptureWithoutAScreenIsOneLine) {
    Share& share = start();
    engine::log::Capture log;
    share.ScreenShot();
    game.engine.step();
    EXPECT_EQ(log.errors(), std::vector<std::string>{"Share: no screen to capture"});
    EXPECT_FALSE(std::filesystem::exists(image()));
}

TEST(SharePluginTest, ADesktopTargetGetsTheTextAsAMailDraftAndNothingElse) {
    engine::core::Engine engine;
    SharePlugin& plugin = engine.service<SharePlugin>();
    // A lookup gives the plug-in itself for its own class name and null for another name.
    EXPECT_EQ(plugin.findClass(SharePlugin::kClassName), &plugin);
    EXPECT_EQ(plugin.findClass("com.ravo.share.Other"), nullptr);
    std::vector<std::string> opened;
    plugin.setTarget([&](const std::string& url) { opened.push_back(url); });
    // The second string becomes the subject; the first and third form the body, joined by a line
    // break. The image path is left out. An & is written %26, as a bare one would begin a new
    // mailto field.
    plugin.share("Quick Fingers", "Score & more", "300 taps!\n$(rm -rf ~)", "/data/RavoGame.png");
    // An empty heading adds no line break before the text. Each of the four characters is three
    // UTF-8 bytes, so the body has twelve escapes.
    plugin.share("", "", "只是文字", "");
    EXPECT_EQ(
        opened,
        (std::vector<std::string>{
            "mailto:?subject=Score%20%26%20more&body=Quick%20Fingers%0A300%20taps%21%0A%24%28rm%20-rf%20~%29",
            "mailto:?subject=&body=%E5%8F%AA%E6%98%AF%E6%96%87%E5%AD%97"}));
}

// Each click() builds a new button and JoinQQ pair, so a test can click again after changing the
// configuration, while the opener keeps the links of all clicks.
class JoinQQTest : public ::testing::Test {
protected:
    // A JoinQQ button through its first frame, clicked once.
    void click() {
        engine::core::SceneObject* object = game.engine.activeScene().createObject("qqBtn");
        auto* button = object->addComponent<engine::ui::Button>();
        // The button is assigned before the step, so JoinQQ has it during its first frame and the
        // click comes after that.
        object->addComponent<game::platform::JoinQQ>()->btn = engine::core::Ref<engine::ui::Button>(button);
        game.engine.step();
        button->onClick().invoke();
    }
    game_test::GameTestEngine game;
};

TEST_F(JoinQQTest, TheButtonOpensTheGroupLinkAndTheCommandLineMayNameAnother) {
    game.resources.write("Config/Links.json", R"({"qqGroup": "https://group.example/join"})");
    click();
    // The override takes the same key as the record in Config/Links.json and wins over it, though
    // that record was already used by the first click.
    game.engine.service<engine::resources::ConfigStore>().setOverride("qqGroup", "https://other.example/g");
    click();
    EXPECT_EQ(game.opener->opened,
              (std::vector<std::string>{"https://group.example/join", "https://other.example/g"}));
}

TEST_F(JoinQQTest, AMissingOrEmptyLinkIsOneLineAndOpensNothing) {
    for (const char* record : {R"({"market": "market://"})", R"({"qqGroup": ""})"}) {
        game.resources.write("Config/Links.json", record);
        // Drops records loaded earlier, so that the click works from the file just written and not
        // from the previous round's content.
        game.engine.service<engine::resources::ConfigStore>().forgetRecords();
        engine::log::setEnabled(true);
        // A new capture for each round, so the exact comparison below sees one click's output.
        engine::log::Capture log;
        click();
        EXPECT_TRUE(game.opener->opened.empty()) << record;
        EXPECT_EQ(log.texts(), std::vector<std::string>{"Config/Links: no link \"qqGroup\""}) << record;
    }
}

}  // namespace
