/*
 * Configures and starts the play-time SDK, answers its codes and shuts it down. beforeFirstFrame
 * fills the day lists first, because InitSDK hands them to the configuration builder as they
 * stand. Codes travel from the SDK through a listener proxy to the frame thread queue and end in
 * OnFcm. sdkStarted_ ties start to shutdown: onDestroyed leaves the SDK alone unless InitSDK got
 * that far.
 */
#include "src/platform/hykb_fcm.h"

#include "engine/core/component_types.h"
#include "engine/core/frame_thread_queue.h"
#include "engine/device/device.h"
#include "engine/device/toasts.h"
#include "engine/log/log.h"
#include "engine/resources/config_store.h"
#include "services/fcm/simulated_fcm_sdk.h"

namespace game::platform {
namespace {

constexpr const char* kHolidays[] = {"2020-06-25", "2020-06-26", "2020-06-27", "2020-10-01",
                                     "2020-10-02", "2020-10-03", "2020-10-04", "2020-10-05",
                                     "2020-10-06", "2020-10-07", "2020-10-08"};
// All three dates fall on a weekend, so the weekday alone would not show them to be working days.
constexpr const char* kWorkDays[] = {"2020-06-28", "2020-09-27", "2020-10-10"};

// Receives the codes where the SDK calls back and hands them to the frame thread; the component may be
// gone by then, so it is reached through a Ref there and only there.
class HykbFcmListenerProxy : public services::fcm::FcmListener,
                             public std::enable_shared_from_this<HykbFcmListenerProxy> {
public:
    HykbFcmListenerProxy(engine::core::FrameThreadQueue& frameThread, HYKBFcm* owner)
        : frameThread_(frameThread), owner_(owner) {}

    void onFcm(int code, const std::string& msg) override {
        // The closure shares ownership of the proxy, which keeps it alive while the post is queued
        // even if the SDK and the component let go of it. The message is copied because the
        // reference need not outlast this call.
        frameThread_.post([self = shared_from_this(), code, msg] {
            if (HYKBFcm* owner = self->owner_.get()) owner->OnFcm(code, msg);
        });
    }

private:
    engine::core::FrameThreadQueue& frameThread_;
    engine::core::Ref<HYKBFcm> owner_;
};

}  // namespace

void HYKBFcm::beforeFirstFrame() {
    InitDayList();
    if (callOnStart) CallFcm();
}

void HYKBFcm::InitDayList() {
    if (!OpenFcm) return;
    engine::log::plain("add holidayList------");
    // assign replaces the earlier contents, so a second call does not double the dates.
    holidayList.assign(std::begin(kHolidays), std::end(kHolidays));
    workDayList.assign(std::begin(kWorkDays), std::end(kWorkDays));
    engine::log::plain("add holidayList------finish");
}

// The desktop's UI thread is the frame thread, so the hand-over is a direct call.
void HYKBFcm::CallFcm() {
    if (!OpenFcm) return;
    InitSDK();
}

// Does not test OpenFcm itself; CallFcm is the entry that respects the switch.
void HYKBFcm::InitSDK() {
    auto& config = engine()->service<engine::resources::ConfigStore>();
    services::fcm::FcmConfigBuilder builder;
    engine::log::plain("Init hykb fcm start --------1");
    const services::fcm::FcmConfig fcmConfig =
        builder.setNormalPlayTime(1.5f)
            .setHolidayPlayTime(1.5f)
            .setNightStartTime("22")
            .setNightEndTime("8")
            .setDefaultPassword(config.textOr(kConfigRecord, "defaultPassword", ""))
            .setContact(config.textOr(kConfigRecord, "contact", ""))
            .setHolidayList(holidayList)
            .setWorkdayList(workDayList)
            .build();
    auto& sdk = engine()->service<services::fcm::SimulatedFcmSdk>();
    // The proxy must be owned by a shared_ptr before a code arrives, since onFcm calls
    // shared_from_this, which throws without an owner.
    listener_ = std::make_shared<HykbFcmListenerProxy>(engine()->frameThreadQueue(), this);
    sdk.initSDK(fcmConfig, listener_);
    sdkStarted_ = true;
    sdk.setDebug(true);
    engine::log::plain("Init hykb fcm end --------");
}

void HYKBFcm::OnFcm(int code, const std::string& msg) {
    engine::log::plain("code = " + std::to_string(code) + ",msg = " + msg);
    auto& toasts = engine()->service<engine::device::Toasts>();
    switch (code) {
        case 1000: {
            auto* sdk = engine()->findService<services::fcm::SimulatedFcmSdk>();
            // Without the SDK service this is false, and the branch that uses the sdk pointer is
            // not entered.
            const bool launchObject = sdk && sdk->launchActivity();
            // The game's one window is its current activity: finishing it ends the run.
            engine()->service<engine::device::Device>().quit();
            if (launchObject) {
                engine::log::plain("launchobject 不为空");
                sdk->exitLaunchActivity();
            } else {
                engine::log::plain("launchobject 为空");
            }
            break;
        }
        case 1001:
            toasts.show("青少年模式已关闭");
            break;
        case 1002:
            toasts.show("青少年模式已开启");
            break;
        case 1003:
            toasts.show("游戏未设置找回密码联系方式");
            break;
        default:
            break;
    }
}

void HYKBFcm::onDestroyed() {
    // Clearing the flag below makes a repeated call do nothing. The lookup with findService allows
    // for an SDK service that is already gone.
    if (!OpenFcm || !sdkStarted_) return;
    if (auto* sdk = engine()->findService<services::fcm::SimulatedFcmSdk>()) sdk->destroy();
    sdkStarted_ = false;
    engine::log::plain("destroy : 游戏对象被销毁了");
}

void HYKBFcm::describe(engine::core::ComponentTypes& types) {
    types.add<HYKBFcm>("HYKBFcm")
        .field("OpenFcm", &HYKBFcm::OpenFcm)
        .field("callOnStart", &HYKBFcm::callOnStart);
}

}  // namespace game::platform
