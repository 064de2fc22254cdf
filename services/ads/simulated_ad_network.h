#pragma once
// One simulated ad network. Loads complete or fail after a delay of game time, a shown ad runs for a
// while and closes, a rewarded one rewards only when watched to its end; every event reaches its
// listener where the network calls back (services::SdkThread): its own thread on the desktop, the
// page's one thread in a browser.
//
// Determinism: requests made on the frame thread wait for the network's next turn; once a frame the
// frame thread hands the network the frame's game time (advance) and waits while the network works
// off the requests and whatever fell due. So a run with the same requests on the same frames gets the
// same events on the same frames on every target, and anything the network hands to the frame thread
// runs at the start of the next frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/ads/ad_event_journal.h"
#include "services/ads/ad_network_settings.h"
#include "services/sdk_thread/sdk_thread.h"

namespace engine::core {
class FrameThreadQueue;
}

namespace services::ads {

using AdId = uint64_t;

// What a network tells about one ad; called where the network calls back.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void onLoaded() {}
    virtual void onLoadFailed(const std::string& message) { (void)message; }
    virtual void onShown() {}
    virtual void onClosed() {}
    virtual void onRewarded() {}
};

// Where shown full-screen ads appear; called on the frame thread.
class AdScreen {
public:
    virtual ~AdScreen() = default;
    virtual void open(AdId ad, const std::string& network, AdFormat format) = 0;
    virtual void close(AdId ad) = 0;
};

class SimulatedAdNetwork {
public:
    SimulatedAdNetwork(std::string name, AdNetworkSettings settings, AdEventJournal& journal,
                       engine::core::FrameThreadQueue& frameThread, AdScreen* screen);
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    const std::string& name() const { return name_; }
    void setSettings(const AdNetworkSettings& settings);

    // Frame thread. Starts the network; `done` runs where the network calls back once it has started.
    void initialise(std::function<void()> done);
    // Frame thread. The listener is held weakly: once its owner lets it go, the ad's events go nowhere.
    AdId load(AdFormat format, std::weak_ptr<AdListener> listener, uint64_t frame);
    // Shows a loaded ad (a full-screen one on the ad screen); one that is not loaded shows nothing.
    void show(AdId ad);
    // Forgets the ad: no further events, its screen closes.
    void discard(AdId ad);
    // The viewer closes the shown ad (its close button); a rewarded one closed early earns nothing.
    void close(AdId ad);
    // The network's turn: works off the requests and what is due at `gameTime`, then returns.
    void advance(double gameTime, uint64_t frame);

    // Any thread: runs `work` on the frame thread at the start of the next frame.
    void runOnFrameThread(std::function<void()> work);

private:
    enum class Command { Initialise, Load, Show, Discard, Close };
    struct Request {
        Command command;
        AdId ad;
        AdFormat format;
        std::weak_ptr<AdListener> listener;
        std::function<void()> done;
    };
    enum class State { Loading, Loaded, Failed, Shown };
    struct Ad {
        AdFormat format;
        std::weak_ptr<AdListener> listener;
        State state = State::Loading;
        bool fills = true;
        double dueAt = -1;  // when the load answers or the shown ad ends; negative: never
    };

    const std::string name_;
    AdEventJournal& journal_;
    engine::core::FrameThreadQueue& frameThread_;
    AdScreen* screen_;

    std::mutex mutex_;
    AdNetworkSettings settings_;
    std::vector<Request> requests_;
    AdId nextAd_ = 1;

    // Within a turn only.
    std::map<AdId, Ad> ads_;
    uint64_t loadsAnswered_ = 0;

    SdkThread thread_;

    void takeTurn(std::vector<Request> requests, const AdNetworkSettings& settings, double now,
                  uint64_t frame);
    void emit(Ad& ad, AdEventKind kind, uint64_t frame, bool twice, const std::string& message = {});
    void closeScreen(AdId id);
};

}  // namespace services::ads
