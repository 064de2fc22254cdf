/*
 * Checks when, where and whether codes from the simulated SDK reach the game's listener. A code
 * given to emit() is held until the next engine step and then delivered on the SDK's own thread.
 * The tests therefore follow one pattern: start the SDK with a listener, emit, step the engine,
 * then read what the listener recorded. Destroying the SDK stops later codes but not those already
 * emitted.
 */
#include "services/fcm/simulated_fcm_sdk.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"

namespace {

using services::fcm::FcmConfigBuilder;
using services::fcm::FcmListener;
using services::fcm::SimulatedFcmSdk;

// Records codes together with the thread they came on. The tests read the lists after
// engine.step() has returned, so they rely on delivery being finished by then.
class RecordingListener : public FcmListener {
public:
    void onFcm(int code, const std::string& msg) override {
        std::lock_guard lock(mutex);
        codes.emplace_back(code, msg);
        threads.push_back(std::this_thread::get_id());
        // Runs with the mutex held, so a hook must not lead back into onFcm() on the same thread:
        // std::mutex cannot be locked twice.
        if (onCode) onCode();
    }
    std::function<void()> onCode;
    std::mutex mutex;
    std::vector<std::pair<int, std::string>> codes;
    std::vector<std::thread::id> threads;
};

struct SimulatedFcmSdkTest : ::testing::Test {
    engine::core::Engine engine;
    SimulatedFcmSdk& sdk = engine.service<SimulatedFcmSdk>();
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(SimulatedFcmSdkTest, ACodeReachesTheListenerAtTheNextFrameStartBeforeThatFramesPostedWork) {
    sdk.initSDK(FcmConfigBuilder().build(), listener);
    engine.step();
    std::vector<std::string> order;
    engine.frameThreadQueue().post([&order] { order.push_back("posted before the code"); });
    // The hook posts from inside the delivery, so its entry lands behind the one already waiting,
    // and the single step below has to run both.
    listener->onCode = [&] {
        engine.frameThreadQueue().post([&order] { order.push_back("the game's answer"); });
    };
    sdk.emit(1002, "on");
    EXPECT_TRUE(listener->codes.empty()) << "the SDK calls back later, not inside emit()";
    engine.step();
    ASSERT_EQ(listener->codes.size(), 1u);
    EXPECT_EQ(listener->codes[0], (std::pair<int, std::string>{1002, "on"}));
    // What the listener hands to the frame thread runs in that same frame, as a code delivered
    // inside emit() would have.
    EXPECT_EQ(order, (std::vector<std::string>{"posted before the code", "the game's answer"}));
}

TEST_F(SimulatedFcmSdkTest, OnTheDesktopCodesArriveOnTheSdksOwnThread) {
    sdk.initSDK(FcmConfigBuilder().build(), listener);
    engine.step();
    sdk.emit(1000, "x");
    engine.step();
    ASSERT_EQ(listener->threads.size(), 1u);
    // The engine steps on the test's thread and the code arrives on another, so a listener must go
    // through the frame thread queue to touch the scene.
    EXPECT_NE(listener->threads[0], std::this_thread::get_id());
}

TEST_F(SimulatedFcmSdkTest, CodesFromSeveralThreadsAllArrive) {
    sdk.initSDK(FcmConfigBuilder().build(), listener);
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) sdk.emit(1000 + t, "x");
        });
    // Joining first makes sure that all 4 x 50 = 200 codes are in before the one step that has to
    // deliver them.
    for (auto& s : senders) s.join();
    engine.step();
    EXPECT_EQ(listener->codes.size(), 200u);
}

TEST_F(SimulatedFcmSdkTest, ACodeEmittedBeforeDestroyStillArrives) {
    sdk.initSDK(FcmConfigBuilder().build(), listener);
    engine.step();
    sdk.emit(1000, "before");
    // Falls between two codes in the same frame: 1000 is already accepted and still arrives, while
    // 1001 comes too late.
    sdk.destroy();
    sdk.emit(1001, "after");
    engine.step();
    ASSERT_EQ(listener->codes.size(), 1u);
    EXPECT_EQ(listener->codes[0].first, 1000);
}

TEST_F(SimulatedFcmSdkTest, AfterDestroyCodesReachNoOneAndTheLaunchScreenIsGone) {
    EXPECT_FALSE(sdk.launchActivity()) << "no launch screen before the start";
    sdk.initSDK(FcmConfigBuilder().build(), listener);
    EXPECT_TRUE(sdk.launchActivity());
    sdk.destroy();
    sdk.emit(1001, "off");
    engine.step();
    EXPECT_TRUE(listener->codes.empty());
    EXPECT_FALSE(sdk.launchActivity());
    // The log starts with the config builder's build(); emit() and launchActivity() leave no
    // entry.
    EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"build", "initSDK", "destroy"}));
}

TEST_F(SimulatedFcmSdkTest, DebugKeysSendTheirCodes) {
    sdk.initSDK(FcmConfigBuilder().build(), listener);
    sdk.enableDebugKeys();
    auto& input = engine.service<engine::input::InputState>();
    engine.step();
    // F9 to F12 send 1000 to 1003 in that order. F8 comes last as a key that sends nothing.
    for (const char* key : {"F9", "F10", "F11", "F12", "F8"}) {
        // Press and release get a step each; one code per key in the result shows that the release
        // sends none.
        input.queue(engine::input::InputEvent::keyDown(key));
        engine.step();
        input.queue(engine::input::InputEvent::keyUp(key));
        engine.step();
    }
    std::vector<int> codes;
    for (const auto& [code, msg] : listener->codes) codes.push_back(code);
    EXPECT_EQ(codes, (std::vector<int>{1000, 1001, 1002, 1003}));
}

}  // namespace
