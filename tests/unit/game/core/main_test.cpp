/*
 * Checks what the Main controller settles when it is created, what it does at its start in the
 * first frame, and what it passes to the native side. Creation fixes the channel, the version
 * suffix and the frame rate; the first step applies the log switch, names the game and asks for
 * keep-awake. A native bridge or a command-line override therefore has to be installed before
 * create(), and isDebug has to be set before the first step. The overrides are static state of
 * Main and outlast a single test.
 */
#include "src/core/main.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/log/log.h"
#include "unit/game/support/screens_test_support.h"
#include "unit/game/support/shipped_main.h"

using game::core::EChannelType;
using game::core::Main;

namespace {

// The native side as the controller sees it: on Android or not, a channel answer, a record of calls.
class BridgeDouble : public engine::device::NativeBridge {
public:
    BridgeDouble(bool android, std::optional<std::string> channel)
        : android_(android), channel_(std::move(channel)) {}

    bool isAndroid() const override { return android_; }
    std::optional<std::string> callStatic(std::string_view className, std::string_view methodName,
                                          const std::vector<std::string>& args) override {
        // Records each call as one readable string, with the arguments joined by commas, so a test
        // can compare class, method and arguments at once.
        std::string call = std::string(className) + "." + std::string(methodName) + "(";
        for (size_t i = 0; i < args.size(); ++i) call += (i ? "," : "") + args[i];
        calls.push_back(call + ")");
        // Only the channel query gets the prepared answer, which may itself be nullopt to stand
        // for a native side that gives none.
        if (methodName == "GetChannel") return channel_;
        return std::nullopt;
    }

    std::vector<std::string> calls;

private:
    bool android_;
    std::optional<std::string> channel_;
};

class MainTest : public ::testing::Test {
protected:
    MainTest() { screens_test::registerScreenTypes(); }
    // The overrides are static, so without this a channel or debug flag set by one test would
    // replace the authored values in the next test of the same process.
    ~MainTest() override {
        Main::SetAuthoredChannel(std::nullopt);
        Main::SetAuthoredDebug(std::nullopt);
    }

    // The returned pointer shares ownership with the device, so the test can read the recorded
    // calls while the engine uses the bridge.
    std::shared_ptr<BridgeDouble> install(bool android, std::optional<std::string> channel = std::nullopt) {
        auto bridge = std::make_shared<BridgeDouble>(android, std::move(channel));
        game.engine.service<engine::device::Device>().setNativeBridge(bridge);
        return bridge;
    }
    // A controller authored with this version and channel, created in the running scene.
    Main* create(std::string version = "1.2.0", EChannelType channel = EChannelType::None) {
        auto* object = game.engine.activeScene().createObject("Main");
        // The object is inactive while the component is added, so the controller's creation work
        // waits until the fields below are filled. Activating it at the end runs that work with
        // the authored version and channel. Added to an active object, the controller would work
        // from default values.
        object->setActive(false);
        Main* app = object->addComponent<Main>();
        app->showVersion = std::move(version);
        // The native calls are made on the class named by this identifier plus ".App", as in
        // com.quick.fingers.App.GetChannel.
        app->identifier = "com.quick.fingers";
        app->channelType = channel;
        object->setActive(true);
        return app;
    }

    screens_test::LogSwitchGuard logSwitch;
    game_test::GameTestEngine game;
};

// A native answer with the channel and version it must lead to. An empty optional means the bridge
// gave no answer.
struct NativeChannelCase {
    std::optional<std::string> answer;
    EChannelType channel;
    std::string version;
};

class MainNativeChannel : public MainTest, public ::testing::WithParamInterface<NativeChannelCase> {};

TEST_P(MainNativeChannel, OnAndroidTheAnswerSetsTheChannelAndItsNumberSuffix) {
    auto bridge = install(true, GetParam().answer);
    engine::log::Capture log;
    // Authored as GooglePlay, so the rows that expect None prove that an unknown or absent answer
    // still replaces the authored channel.
    Main* app = create("1.2.0", EChannelType::GooglePlay);

    EXPECT_EQ(app->channelType, GetParam().channel);
    EXPECT_EQ(app->showVersion, GetParam().version);
    // The version without its suffix stays available next to the extended one.
    EXPECT_EQ(app->startShowVersion, "1.2.0");
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"com.quick.fingers.App.GetChannel()"});
    EXPECT_EQ(log.texts(), std::vector<std::string>{"cur channel " + GetParam().answer.value_or("")});
}

// Off this list of names the result is None with suffix 7. That covers "Google", which is only
// part of a known name, "AppleStore", although such a channel exists, and a missing answer.
INSTANTIATE_TEST_SUITE_P(Answers, MainNativeChannel,
                         ::testing::Values(NativeChannelCase{"HYKB", EChannelType::HYKB, "1.2.0_2"},
                                           NativeChannelCase{"TapTap", EChannelType::TapTap, "1.2.0_6"},
                                           NativeChannelCase{"CoolApk", EChannelType::CoolApk, "1.2.0_3"},
                                           NativeChannelCase{"GooglePlay", EChannelType::GooglePlay,
                                                             "1.2.0_0"},
                                           NativeChannelCase{"WDJ", EChannelType::WDJ, "1.2.0_5"},
                                           NativeChannelCase{"Google", EChannelType::None, "1.2.0_7"},
                                           NativeChannelCase{"AppleStore", EChannelType::None, "1.2.0_7"},
                                           NativeChannelCase{std::nullopt, EChannelType::None, "1.2.0_7"}));

struct DesktopChannelCase {
    EChannelType authored;
    std::string version;
};

class MainDesktopChannel : public MainTest, public ::testing::WithParamInterface<DesktopChannelCase> {};

TEST_P(MainDesktopChannel, OffAndroidTheAuthoredChannelStaysAndItsInitialIsTheSuffix) {
    // The bridge has an answer ready that differs from most authored channels, so a query made off
    // Android would show in the result as well as in the call list.
    auto bridge = install(false, "HYKB");
    engine::log::Capture log;
    Main* app = create("1.2.0", GetParam().authored);
    EXPECT_EQ(app->channelType, GetParam().authored);
    EXPECT_EQ(app->showVersion, GetParam().version);
    EXPECT_TRUE(bridge->calls.empty()) << "nothing calls out off Android";
    EXPECT_TRUE(log.texts().empty());
}

// The suffix is the first letter of the channel's name. GooglePlay and Game4399 both give G, so
// the channel cannot be told from the suffix alone.
INSTANTIATE_TEST_SUITE_P(Authored, MainDesktopChannel,
                         ::testing::Values(DesktopChannelCase{EChannelType::None, "1.2.0_N"},
                                           DesktopChannelCase{EChannelType::HYKB, "1.2.0_H"},
                                           DesktopChannelCase{EChannelType::GooglePlay, "1.2.0_G"},
                                           DesktopChannelCase{EChannelType::Game4399, "1.2.0_G"}));

TEST_F(MainTest, TheCommandLinesChannelAndDebugTakeThePlaceOfTheAuthoredOnes) {
    // Both overrides must be set before create(), since the channel is settled and the suffix
    // added there: TapTap gives 2.0_T even though None is authored.
    Main::SetAuthoredChannel(EChannelType::TapTap);
    Main::SetAuthoredDebug(true);
    Main* app = create("2.0", EChannelType::None);
    EXPECT_EQ(app->channelType, EChannelType::TapTap);
    EXPECT_EQ(app->showVersion, "2.0_T");
    EXPECT_TRUE(app->isDebug);
}

TEST_F(MainTest, CreationCapsTheFrameRateAndTheControllerSurvivesSceneLoads) {
    // Set to another rate first, so the 30 below can only come from creating the controller.
    game.engine.clock().setTargetFrameRate(60);
    game.engine.registerScene("Next", [](engine::core::Scene&) { return true; });
    // Held as a Ref, so a controller destroyed by the scene load shows up in the ASSERT below
    // instead of leaving a dangling pointer.
    engine::core::Ref<Main> app(create());
    EXPECT_EQ(game.engine.clock().targetFrameRate(), 30);

    game.engine.loadScene("Next");
    game.engine.step();
    ASSERT_TRUE(app);
    EXPECT_EQ(Main::Instance(), app.get());
}

TEST_F(MainTest, TwoLaunchCountsOnAFreshStoreLeaveTwo) {
    Main* app = create();
    app->SetEnterGameNumber();
    app->SetEnterGameNumber();
    // The count starts at 0 on an empty store, and each call adds one to both the controller's
    // value and the stored one.
    EXPECT_EQ(app->EnterGameNumber(), 2);
    EXPECT_EQ(game.settings().getInt("EnterGameNumber_u", 0), 2);
}

TEST_F(MainTest, WithIsDebugOffNoLogLineIsWrittenAfterTheStart) {
    Main* app = create();
    // Changed after creation but before the first step, because the start is what applies the flag
    // to the log.
    app->isDebug = false;
    game.engine.step();  // the start: the table is built, the game and channel are named
    // Opened after the start, so the lines the start itself writes are not counted.
    engine::log::Capture log;
    engine::log::plain("a plain line");
    engine::log::error("an error line");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(MainTest, TheFirstFrameNamesTheShippedGameAndTheChannel) {
    game.useProjectResources();
    Main::SetAuthoredChannel(EChannelType::HYKB);
    Main* app = screens_test::shippedMain(game.engine);
    ASSERT_NE(app, nullptr);
    // Here the capture has to open before the step, since the line is written during the first
    // frame.
    engine::log::Capture log;
    game.engine.step();
    EXPECT_TRUE(log.contains("当前游戏：QuickFingers 当前渠道：HYKB"));
}

TEST_F(MainTest, WithIsDebugOnTheLogStaysOn) {
    Main* app = create();
    app->isDebug = true;
    game.engine.step();  // the start: the table is built, the game and channel are named
    engine::log::Capture log;
    engine::log::plain("a plain line");
    EXPECT_EQ(log.texts(), std::vector<std::string>{"a plain line"});
}

TEST_F(MainTest, TheShareTextGoesToTheNativeShareOnlyOnAndroid) {
    auto desktop = install(false);
    Main* app = create();
    app->AndroidNativeShare("look");
    EXPECT_TRUE(desktop->calls.empty());

    // The bridge is swapped under the same controller, and the next share reaches the new one. The
    // controller must therefore ask the device for its bridge at each call and not keep an earlier
    // one.
    auto android = install(true, "HYKB");
    app->AndroidNativeShare("我的成绩");
    EXPECT_EQ(android->calls, std::vector<std::string>{"com.quick.fingers.App.Share(我的成绩)"});
}

TEST_F(MainTest, TheDesktopBridgeAnswersNothing) {
    // No double is installed here, so this is the bridge the engine has by default.
    engine::device::NativeBridge& bridge = game.engine.service<engine::device::Device>().nativeBridge();
    EXPECT_FALSE(bridge.isAndroid());
    EXPECT_EQ(bridge.callStatic("com.quick.fingers.App", "GetChannel", {}), std::nullopt);
}

}  // namespace

namespace {

// Keep-awake that remembers every request, in order.
class KeepAwakeJournal : public engine::device::KeepAwake {
public:
    void setKeepAwake(bool on) override { requests.push_back(on); }
    // The empty check comes first because back() on an empty vector is undefined. Without a
    // request the screen is not kept awake.
    bool keepsAwake() const override { return !requests.empty() && requests.back(); }
    std::vector<bool> requests;
};

TEST(MainKeepAwake, TheScreenNeverSleepsFromTheFirstFrameUntilTheApplicationQuits) {
    screens_test::registerScreenTypes();
    // Created outside the block and shared with the device, so it outlives the engine and can
    // still be read after shutdown.
    auto journal = std::make_shared<KeepAwakeJournal>();
    {
        game_test::GameTestEngine game;
        game.engine.service<engine::device::Device>().setKeepAwake(journal);
        auto* object = game.engine.activeScene().createObject("Main");
        object->addComponent<Main>();
        EXPECT_TRUE(journal->requests.empty()) << "nothing before the first frame";
        game.engine.step();
        EXPECT_EQ(journal->requests, std::vector<bool>{true});
        game.engine.registerScene("Next", [](engine::core::Scene&) { return true; });
        ASSERT_TRUE(game.engine.loadScene("Next"));
        game.engine.step();
        game.engine.step();
        EXPECT_EQ(journal->requests, std::vector<bool>{true}) << "a scene load is no quit";
    }
    // Leaving the block destroyed the engine, and that shutdown made the second request, false.
    // The scene load before it added none.
    EXPECT_EQ(journal->requests, (std::vector<bool>{true, false}))
        << "quitting hands sleep back to the system";
}

}  // namespace
