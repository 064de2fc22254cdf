#pragma once
// The store's play-time limit for minors. The game configures the store's play-time SDK, starts it,
// reacts to its callback codes and shuts it down; the SDK enforces the limits. OpenFcm switches the
// whole feature off.
//
// The default parental password and the contact address are the record "Config/Fcm" (the password
// from $RAVO_FCM_PASSWORD or --config defaultPassword=...); neither is ever logged. The calendar is
// the one of 2020. Scene data decides whether the SDK starts before the first frame (callOnStart).
//
// Codes arrive on the SDK's thread and are handed to the frame thread, where they are logged and
// answered: 1000 leaves the game, 1001 to 1003 show a short toast.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/singleton.h"

namespace engine::core {
class ComponentTypes;
}

namespace services::fcm {
class FcmListener;
}

namespace game::platform {

class HYKBFcm : public engine::core::Singleton<HYKBFcm> {
public:
    static constexpr std::string_view kConfigRecord = "Config/Fcm";

    // Scene data.
    bool OpenFcm = true;
    bool callOnStart = false;

    // Built by InitDayList; dates as yyyy-MM-dd.
    std::vector<std::string> holidayList;
    std::vector<std::string> workDayList;

    void InitDayList();
    void CallFcm();
    void InitSDK();
    // A callback code of the SDK, on the frame thread.
    void OnFcm(int code, const std::string& msg);

    // Whether InitSDK has run (and shutdown has not).
    bool IsRunning() const { return sdkStarted_; }

    static void describe(engine::core::ComponentTypes& types);

protected:
    void beforeFirstFrame() override;
    void onDestroyed() override;

private:
    bool sdkStarted_ = false;
    std::shared_ptr<services::fcm::FcmListener> listener_;
};

}  // namespace game::platform
