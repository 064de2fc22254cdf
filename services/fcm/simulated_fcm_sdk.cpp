/*
 * Records the calls made to the SDK and delivers emitted codes to the listener at the next
 * HandOver phase. The builder collects a configuration with its steps as text, initSDK() appends
 * those steps to calls_, and emit() queues codes in pending_ until the phase hook runs
 * deliverPending(). mutex_ guards the recorded calls, the listener and the queue, and is released
 * before the listener is called.
 */
#include "services/fcm/simulated_fcm_sdk.h"

#include <fmt/format.h>

#include "engine/input/input_state.h"

namespace services::fcm {

// FcmConfig has no field for the hours: they survive only as text in calls.
FcmConfigBuilder& FcmConfigBuilder::setNormalPlayTime(float hours) {
    config_.calls.push_back(fmt::format("setNormalPlayTime({})", hours));
    return *this;
}

FcmConfigBuilder& FcmConfigBuilder::setHolidayPlayTime(float hours) {
    config_.calls.push_back(fmt::format("setHolidayPlayTime({})", hours));
    return *this;
}

FcmConfigBuilder& FcmConfigBuilder::setNightStartTime(const std::string& hour) {
    config_.calls.push_back("setNightStartTime(" + hour + ")");
    return *this;
}

FcmConfigBuilder& FcmConfigBuilder::setNightEndTime(const std::string& hour) {
    config_.calls.push_back("setNightEndTime(" + hour + ")");
    return *this;
}

FcmConfigBuilder& FcmConfigBuilder::setDefaultPassword(const std::string& password) {
    config_.calls.push_back("setDefaultPassword");
    config_.defaultPassword = password;
    return *this;
}

FcmConfigBuilder& FcmConfigBuilder::setContact(const std::string& contact) {
    config_.calls.push_back("setContact");
    config_.contact = contact;
    return *this;
}

FcmConfigBuilder& FcmConfigBuilder::setHolidayList(const std::vector<std::string>& dates) {
    // Only the number of dates goes into the record, so three dates give "setHolidayList(3)"; the
    // dates themselves stay in holidayList.
    config_.calls.push_back(fmt::format("setHolidayList({})", dates.size()));
    config_.holidayList = dates;
    return *this;
}

FcmConfigBuilder& FcmConfigBuilder::setWorkdayList(const std::vector<std::string>& dates) {
    config_.calls.push_back(fmt::format("setWorkdayList({})", dates.size()));
    config_.workdayList = dates;
    return *this;
}

// Returns a copy and keeps its own state, so a second build() would carry the first one's "build"
// step as well.
FcmConfig FcmConfigBuilder::build() {
    config_.calls.push_back("build");
    return config_;
}

SimulatedFcmSdk::SimulatedFcmSdk(engine::core::Engine& engine) : engine_(engine) {
    deliveryHook_ = engine_.addPhaseHook(engine::core::FramePhase::HandOver, [this] { deliverPending(); });
}

// The hooks capture this, so they must go before the object does; 0 stands for a key hook that was
// not added.
SimulatedFcmSdk::~SimulatedFcmSdk() {
    engine_.removePhaseHook(deliveryHook_);
    if (debugKeysHook_) engine_.removePhaseHook(debugKeysHook_);
}

void SimulatedFcmSdk::initSDK(const FcmConfig& config, std::shared_ptr<FcmListener> listener) {
    std::lock_guard lock(mutex_);
    calls_.insert(calls_.end(), config.calls.begin(), config.calls.end());
    calls_.push_back("initSDK");
    config_ = config;
    listener_ = std::move(listener);
    launchActivity_ = true;
}

void SimulatedFcmSdk::setDebug(bool debug) {
    std::lock_guard lock(mutex_);
    calls_.push_back(debug ? "setDebug(true)" : "setDebug(false)");
}

// Codes already queued still arrive, as each Pending holds its own listener.
void SimulatedFcmSdk::destroy() {
    std::lock_guard lock(mutex_);
    calls_.push_back("destroy");
    listener_.reset();
    launchActivity_ = false;
}

bool SimulatedFcmSdk::launchActivity() const {
    std::lock_guard lock(mutex_);
    return launchActivity_;
}

void SimulatedFcmSdk::exitLaunchActivity() {
    std::lock_guard lock(mutex_);
    calls_.push_back("exit");
    launchActivity_ = false;
}

void SimulatedFcmSdk::emit(int code, const std::string& msg) {
    std::lock_guard lock(mutex_);
    // The listener is fixed here, not at delivery: a later initSDK() does not redirect a queued
    // code, and without a listener the code is dropped.
    if (listener_) pending_.push_back({listener_, code, msg});
}

void SimulatedFcmSdk::enableDebugKeys() {
    if (debugKeysHook_) return;
    debugKeysHook_ = engine_.addPhaseHook(engine::core::FramePhase::Animation, [this] {
        const auto& input = engine_.service<engine::input::InputState>();
        static constexpr std::pair<const char*, int> kKeys[] = {
            {"F9", 1000}, {"F10", 1001}, {"F11", 1002}, {"F12", 1003}};
        for (const auto& [key, code] : kKeys)
            if (input.keyPressed(key)) emit(code, "debug key " + std::string(key));
    });
}

std::vector<std::string> SimulatedFcmSdk::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

FcmConfig SimulatedFcmSdk::config() const {
    std::lock_guard lock(mutex_);
    return config_;
}

void SimulatedFcmSdk::deliverPending() {
    std::vector<Pending> codes;
    {
        std::lock_guard lock(mutex_);
        // Emptied under the lock and delivered without it, so a listener may itself call emit() or
        // destroy(); a code it emits waits for the next delivery.
        codes.swap(pending_);
    }
    if (codes.empty()) return;
    thread_.call([&codes] {
        for (const Pending& p : codes) p.listener->onFcm(p.code, p.msg);
    });
}

}  // namespace services::fcm
