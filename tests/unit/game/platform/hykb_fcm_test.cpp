/*
 * Checks the component that configures and starts the simulated SDK and answers the codes it sends
 * back. make creates the component, sets its two switches and steps one frame; callback emits a
 * code and steps again, because the game answers in a frame. The tests then read the SDK's
 * recorded calls, the toast, the log and the quit request. OpenFcm gates everything, callOnStart
 * only the start, and destroying the object shuts down an SDK that was started.
 */
#include "src/platform/hykb_fcm.h"

#include <gtest/gtest.h>

#include "engine/device/toasts.h"
#include "engine/log/log.h"
#include "engine/resources/config_store.h"
#include "services/fcm/simulated_fcm_sdk.h"
#include "unit/game/support/game_test_support.h"

namespace {

using game::platform::HYKBFcm;
using services::fcm::SimulatedFcmSdk;

class HYKBFcmTest : public ::testing::Test {
protected:
    HYKBFcmTest() {
        t_.useProjectResources();
        auto& config = t_.engine.service<engine::resources::ConfigStore>();
        // Replaces the environment lookup, so the result does not depend on the variables of the
        // machine; any other name reads as unset.
        config.setEnvironment([](const std::string& name) -> std::optional<std::string> {
            if (name == "RAVO_FCM_PASSWORD") return "4821";
            return std::nullopt;
        });
        config.setOverride("contact", "parents@example.org");
    }
    HYKBFcm* make(bool open, bool callOnStart) {
        auto* fcm = t_.engine.activeScene().createObject("HYKBFcm")->addComponent<HYKBFcm>();
        // Both switches are set before the step, since that frame is where they take effect.
        fcm->OpenFcm = open;
        fcm->callOnStart = callOnStart;
        t_.engine.step();
        return fcm;
    }
    SimulatedFcmSdk& sdk() { return t_.engine.service<SimulatedFcmSdk>(); }
    // The code as the SDK sends it, and the frame in which the game answers it.
    void callback(int code) {
        sdk().emit(code, "m");
        t_.engine.step();
    }
    std::string toast() { return std::string(t_.engine.service<engine::device::Toasts>().showing()); }

    // Declared before log_, so the engine exists first and the capture is the first of the two to
    // go.
    game_test::GameTestEngine t_;
    engine::log::Capture log_;
};

TEST_F(HYKBFcmTest, StartingConfiguresTheSdkInTheBuildersOrderThenStartsItInDebug) {
    HYKBFcm* fcm = make(true, true);
    EXPECT_TRUE(fcm->IsRunning());
    // The whole list is compared, so an extra, missing or reordered call fails. The password and
    // the contact appear by call name only; their values are checked through config below.
    EXPECT_EQ(sdk().calls(),
              (std::vector<std::string>{"setNormalPlayTime(1.5)", "setHolidayPlayTime(1.5)",
                                        "setNightStartTime(22)", "setNightEndTime(8)", "setDefaultPassword",
                                        "setContact", "setHolidayList(11)", "setWorkdayList(3)", "build",
                                        "initSDK", "setDebug(true)"}));
    const services::fcm::FcmConfig config = sdk().config();
    EXPECT_EQ(config.defaultPassword, "4821");
    EXPECT_EQ(config.contact, "parents@example.org");
    EXPECT_EQ(config.holidayList.front(), "2020-06-25");
    EXPECT_EQ(config.holidayList.back(), "2020-10-08");
    EXPECT_EQ(config.workdayList, (std::vector<std::string>{"2020-06-28", "2020-09-27", "2020-10-10"}));
    const std::vector<std::string> lines = {"add holidayList------", "add holidayList------finish",
                                            "Init hykb fcm start --------1", "Init hykb fcm end --------"};
    // Keeps just the four expected lines, in the order logged. Other output is ignored, but a
    // repeated or swapped line still fails the comparison.
    std::vector<std::string> seen;
    for (const auto& line : log_.lines())
        if (std::find(lines.begin(), lines.end(), line.text) != lines.end()) seen.push_back(line.text);
    EXPECT_EQ(seen, lines);
    for (const auto& line : log_.lines()) {
        EXPECT_EQ(line.text.find("4821"), std::string::npos) << "the password is never logged";
        EXPECT_EQ(line.text.find("parents@"), std::string::npos) << "nor the contact";
    }
}

TEST_F(HYKBFcmTest, WithTheMasterSwitchOffNothingIsBuiltStartedOrShutDown) {
    HYKBFcm* fcm = make(false, true);
    // Even an explicit call must do nothing while OpenFcm is false.
    fcm->CallFcm();
    EXPECT_TRUE(fcm->holidayList.empty());
    EXPECT_FALSE(fcm->IsRunning());
    // The step after destroy lets the engine carry the destruction out before the calls are read.
    fcm->sceneObject().destroy();
    t_.engine.step();
    EXPECT_TRUE(sdk().calls().empty());
    EXPECT_FALSE(log_.contains("add holidayList------"));
}

TEST_F(HYKBFcmTest, ShutdownDestroysTheSdkOnlyWhenItWasStarted) {
    HYKBFcm* notStarted = make(true, false);
    // OpenFcm alone fills the lists; starting the SDK also needs callOnStart or a call to CallFcm.
    EXPECT_EQ(notStarted->holidayList.size(), 11u) << "the lists are built before the first frame";
    notStarted->sceneObject().destroy();
    t_.engine.step();
    EXPECT_TRUE(sdk().calls().empty());

    HYKBFcm* started = make(true, true);
    started->sceneObject().destroy();
    t_.engine.step();
    EXPECT_EQ(sdk().calls().back(), "destroy");
    EXPECT_TRUE(log_.contains("destroy : 游戏对象被销毁了"));
}

TEST_F(HYKBFcmTest, EachCallbackCodeIsLoggedAndAnswered) {
    make(true, true);
    const std::pair<int, const char*> toasts[] = {
        {1001, "青少年模式已关闭"}, {1002, "青少年模式已开启"}, {1003, "游戏未设置找回密码联系方式"}};
    for (const auto& [code, text] : toasts) {
        callback(code);
        EXPECT_EQ(toast(), text) << code;
        EXPECT_TRUE(log_.contains("code = " + std::to_string(code) + ",msg = m"));
    }
    // Values just outside the handled range 1000 to 1003, and a negative one. The log is cleared
    // each time, so the count of one covers this code alone.
    for (int other : {999, 1004, -1}) {
        log_.clear();
        callback(other);
        EXPECT_TRUE(log_.contains("code = " + std::to_string(other) + ",msg = m"));
        EXPECT_EQ(log_.lines().size(), 1u) << "only the log line for " << other;
    }
    // None of the codes sent so far may close the game; that is left to 1000.
    EXPECT_FALSE(t_.engine.quitRequested());
}

TEST_F(HYKBFcmTest, LeavingTheGameExitsTheLaunchScreenWhenThereIsOne) {
    make(true, true);
    callback(1000);
    EXPECT_TRUE(t_.engine.quitRequested());
    EXPECT_TRUE(log_.contains("launchobject 不为空"));
    // The launch screen has to be gone afterwards, and "exit" has to be the last call recorded.
    EXPECT_FALSE(sdk().launchActivity());
    EXPECT_EQ(sdk().calls().back(), "exit");
}

TEST_F(HYKBFcmTest, LeavingTheGameWithoutALaunchScreenStillClosesTheGame) {
    make(true, true);
    // Removes the launch screen first, so that code 1000 takes the branch without one.
    sdk().exitLaunchActivity();
    callback(1000);
    EXPECT_TRUE(log_.contains("launchobject 为空"));
    EXPECT_TRUE(t_.engine.quitRequested()) << "the game's one activity is finished";
}

TEST_F(HYKBFcmTest, CodesAfterTheGameObjectIsGoneReachNoOne) {
    HYKBFcm* fcm = make(true, true);
    fcm->sceneObject().destroy();
    t_.engine.step();
    log_.clear();
    // The SDK still emits the code, but a destroyed component must neither log it nor show a
    // toast.
    callback(1002);
    EXPECT_FALSE(log_.contains("code = 1002,msg = m"));
    EXPECT_EQ(toast(), "");
}

}  // namespace
