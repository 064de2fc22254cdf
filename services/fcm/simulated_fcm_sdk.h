#pragma once
// A stand-in for the store's play-time SDK for minors. It takes the configuration builder's calls,
// the start call and the debug and shutdown calls, and records every one in order (calls()). Callback
// codes come from outside (a test, a debug key, the scripted driver) through emit(); the SDK calls back
// later, as the real one does: at the next frame's start the frame thread hands the codes to the SDK
// and waits while it calls the listener where it calls back (services::SdkThread: its own thread on
// the desktop, the page's one thread in a browser). So a run with the same codes on the same frames
// reacts on the same frames on every target.
//
// With debug keys on (window runs), F9, F10, F11 and F12 emit 1000, 1001, 1002 and 1003.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "services/sdk_thread/sdk_thread.h"

namespace services::fcm {

// What the SDK tells the game; called where the SDK calls back.
class FcmListener {
public:
    virtual ~FcmListener() = default;
    virtual void onFcm(int code, const std::string& msg) = 0;
};

// The configuration object the builder yields: the builder calls that made it, in order, with their
// arguments as text ("setNormalPlayTime(1.5)"; the password and the contact without theirs, so a
// record of calls never holds them), and the values given.
struct FcmConfig {
    std::vector<std::string> calls;
    std::string defaultPassword;
    std::string contact;
    std::vector<std::string> holidayList;
    std::vector<std::string> workdayList;
};

// Each step records itself and returns the builder.
class FcmConfigBuilder {
public:
    FcmConfigBuilder& setNormalPlayTime(float hours);
    FcmConfigBuilder& setHolidayPlayTime(float hours);
    FcmConfigBuilder& setNightStartTime(const std::string& hour);
    FcmConfigBuilder& setNightEndTime(const std::string& hour);
    FcmConfigBuilder& setDefaultPassword(const std::string& password);
    FcmConfigBuilder& setContact(const std::string& contact);
    FcmConfigBuilder& setHolidayList(const std::vector<std::string>& dates);
    FcmConfigBuilder& setWorkdayList(const std::vector<std::string>& dates);
    FcmConfig build();

private:
    FcmConfig config_;
};

class SimulatedFcmSdk : public engine::core::EngineService {
public:
    explicit SimulatedFcmSdk(engine::core::Engine& engine);
    ~SimulatedFcmSdk() override;

    // Starts the SDK with its configuration; the listener gets every later code. The SDK's launch
    // screen exists from then on (until destroy).
    void initSDK(const FcmConfig& config, std::shared_ptr<FcmListener> listener);
    void setDebug(bool debug);
    // Lets the listener go; codes emitted afterwards reach no one.
    void destroy();
    // Whether the SDK's launch screen exists (it closes itself on exit()).
    bool launchActivity() const;
    void exitLaunchActivity();

    // Any thread: the listener of the moment gets the code at the next frame's start.
    void emit(int code, const std::string& msg);
    // F9 to F12 emit 1000 to 1003 (a developer's aid in a window).
    void enableDebugKeys();

    // Every call so far, in order: the builder's steps of the configuration given to initSDK, then
    // "initSDK", "setDebug(true)", "exit", "destroy".
    std::vector<std::string> calls() const;
    // The configuration of the last initSDK.
    FcmConfig config() const;

private:
    struct Pending {
        std::shared_ptr<FcmListener> listener;
        int code;
        std::string msg;
    };

    engine::core::Engine& engine_;
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    FcmConfig config_;
    std::shared_ptr<FcmListener> listener_;
    bool launchActivity_ = false;
    std::vector<Pending> pending_;
    int deliveryHook_ = 0;
    int debugKeysHook_ = 0;
    SdkThread thread_;

    void deliverPending();
};

}  // namespace services::fcm
