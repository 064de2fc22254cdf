#include "services/fcm/simulated_fcm_sdk.h"

#include <fmt/format.h>

#include "engine/input/input_state.h"

namespace services::fcm {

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
    config_.calls.push_back(fmt::format("setHolidayList({})", dates.size()));
    config_.holidayList = dates;
    return *this;
}

FcmConfigBuilder& FcmConfigBuilder::setWorkdayList(const std::vector<std::string>& dates) {
    config_.calls.push_back(fmt::format("setWorkdayList({})", dates.size()));
    config_.workdayList = dates;
    return *this;
}

FcmConfig FcmConfigBuilder::build() {
    config_.calls.push_back("build");
    return config_;
}

SimulatedFcmSdk::SimulatedFcmSdk(engine::core::Engine& engine)
    : engine_(engine), thread_([this] { run(); }) {}

SimulatedFcmSdk::~SimulatedFcmSdk() {
    if (hook_) engine_.removePhaseHook(hook_);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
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
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    pending_.emplace_back(code, msg);
    wake_.notify_all();
    delivered_.wait(lock, [this] { return (pending_.empty() && !delivering_) || stopping_; });
}

void SimulatedFcmSdk::enableDebugKeys() {
    if (hook_) return;
    hook_ = engine_.addPhaseHook(engine::core::FramePhase::Animation, [this] {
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

void SimulatedFcmSdk::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return !pending_.empty() || stopping_; });
        if (stopping_) {
            delivered_.notify_all();
            return;
        }
        std::vector<std::pair<int, std::string>> codes;
        codes.swap(pending_);
        const std::shared_ptr<FcmListener> listener = listener_;
        delivering_ = true;
        lock.unlock();
        if (listener)
            for (const auto& [code, msg] : codes) listener->onFcm(code, msg);
        lock.lock();
        delivering_ = false;
        delivered_.notify_all();
    }
}

}  // namespace services::fcm
