/*
 * Queues requests from the frame thread and works them off in one turn a frame. Requests go into
 * requests_ under mutex_; advance() swaps them out and has thread_ run takeTurn(), which carries
 * them out first and then handles whatever fell due. ads_ and loadsAnswered_ are touched only
 * inside a turn, so they need no lock. mutex_ is free during the turn, so a listener may load or
 * show from its callback; that request waits for the next turn.
 */
#include "services/ads/simulated_ad_network.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_thread_queue.h"
#include "engine/log/log.h"

namespace services::ads {

SimulatedAdNetwork::SimulatedAdNetwork(std::string name, AdNetworkSettings settings, AdEventJournal& journal,
                                       engine::core::FrameThreadQueue& frameThread, AdScreen* screen)
    : name_(std::move(name)),
      journal_(journal),
      frameThread_(frameThread),
      screen_(screen),
      settings_(settings) {}

// Takes effect at the next turn, when advance() copies the settings; an ad already timed keeps the
// dueAt worked out from the old ones.
void SimulatedAdNetwork::setSettings(const AdNetworkSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

void SimulatedAdNetwork::initialise(std::function<void()> done) {
    std::lock_guard lock(mutex_);
    requests_.push_back({Command::Initialise, 0, AdFormat::Interstitial, {}, std::move(done)});
}

AdId SimulatedAdNetwork::load(AdFormat format, std::weak_ptr<AdListener> listener, uint64_t frame) {
    AdId id = 0;
    {
        std::lock_guard lock(mutex_);
        // Given out at once, before the network holds the ad, so the caller can already queue a
        // show or discard for it. Numbers start at 1, so the 0 of an Initialise request matches no
        // ad.
        id = nextAd_++;
        requests_.push_back({Command::Load, id, format, std::move(listener), {}});
    }
    journal_.record(frame, name_, format, AdEventKind::LoadRequested);
    return id;
}

void SimulatedAdNetwork::show(AdId ad) {
    std::lock_guard lock(mutex_);
    requests_.push_back({Command::Show, ad, AdFormat::Interstitial, {}, {}});
}

void SimulatedAdNetwork::discard(AdId ad) {
    std::lock_guard lock(mutex_);
    requests_.push_back({Command::Discard, ad, AdFormat::Interstitial, {}, {}});
}

void SimulatedAdNetwork::close(AdId ad) {
    std::lock_guard lock(mutex_);
    requests_.push_back({Command::Close, ad, AdFormat::Interstitial, {}, {}});
}

void SimulatedAdNetwork::advance(double gameTime, uint64_t frame) {
    std::vector<Request> requests;
    AdNetworkSettings settings;
    {
        std::lock_guard lock(mutex_);
        requests.swap(requests_);
        settings = settings_;
    }
    thread_.call([&] { takeTurn(std::move(requests), settings, gameTime, frame); });
}

void SimulatedAdNetwork::runOnFrameThread(std::function<void()> work) {
    frameThread_.post(std::move(work));
}

void SimulatedAdNetwork::takeTurn(std::vector<Request> requests, const AdNetworkSettings& settings,
                                  double now, uint64_t frame) {
    const bool twice = settings.eventsTwice;
    for (Request& r : requests) {
        auto it = ads_.find(r.ad);
        switch (r.command) {
            case Command::Initialise:
                if (r.done) r.done();
                break;
            case Command::Load: {
                Ad ad{r.format, std::move(r.listener)};
                // Without an answer dueAt stays -1: the ad remains Loading until it is discarded,
                // and the load does not count towards the fill pattern.
                if (settings.answers) {
                    // Fills spread evenly: with a rate of 0.5 every second load fills.
                    const uint64_t n = loadsAnswered_++;
                    // A load fills when the running total of n * fillRate reaches a new whole
                    // number. At 0.25, n = 0, 1 and 2 stay below 1 and n = 3 reaches it, so every
                    // fourth load fills; 1e-9 keeps a product that rounding left just under a
                    // whole number from being floored down.
                    ad.fills = std::floor((n + 1) * settings.fillRate + 1e-9) >
                               std::floor(n * settings.fillRate + 1e-9);
                    ad.dueAt = now + settings.loadSeconds;
                }
                ads_.emplace(r.ad, std::move(ad));
                break;
            }
            case Command::Show:
                if (it == ads_.end()) {
                    engine::log::error("ad network " + name_ + ": show of an ad it does not hold");
                    break;
                }
                journal_.record(frame, name_, it->second.format, AdEventKind::ShowRequested);
                // Requests run before due loads, so a show queued for the very turn in which its
                // load falls due still finds Loading and is turned away; the journal has its
                // ShowRequested all the same.
                if (it->second.state != State::Loaded) {
                    engine::log::error("ad network " + name_ + ": show of an ad that is not loaded");
                    break;
                }
                it->second.state = State::Shown;
                // A banner stays until it is taken away.
                it->second.dueAt = it->second.format == AdFormat::Rewarded ? now + settings.rewardedSeconds
                                   : it->second.format == AdFormat::Interstitial
                                       ? now + settings.interstitialSeconds
                                       : -1;
                if (it->second.format != AdFormat::Banner && screen_) {
                    const AdId id = r.ad;
                    const AdFormat format = it->second.format;
                    // Captures copies, not `it`: the work runs later, when the ad may already be
                    // erased.
                    runOnFrameThread([this, id, format] { screen_->open(id, name_, format); });
                }
                emit(it->second, AdEventKind::Shown, frame, twice);
                break;
            case Command::Discard:
                if (it == ads_.end()) break;
                if (it->second.state == State::Shown) closeScreen(r.ad);
                ads_.erase(it);
                break;
            case Command::Close:
                if (it == ads_.end() || it->second.state != State::Shown) break;
                closeScreen(r.ad);
                emit(it->second, AdEventKind::Closed, frame, twice);
                ads_.erase(it);
                break;
        }
    }
    // What fell due, earliest first (ties in the order the ads were made).
    std::vector<AdId> due;
    // Ids are gathered first because the loop that handles them erases from ads_.
    for (const auto& [id, ad] : ads_)
        if (ad.dueAt >= 0 && ad.dueAt <= now + 1e-9) due.push_back(id);
    std::stable_sort(due.begin(), due.end(),
                     [this](AdId a, AdId b) { return ads_[a].dueAt < ads_[b].dueAt; });
    for (AdId id : due) {
        Ad& ad = ads_[id];
        ad.dueAt = -1;
        if (ad.state == State::Loading) {
            ad.state = ad.fills ? State::Loaded : State::Failed;
            emit(ad, ad.fills ? AdEventKind::Loaded : AdEventKind::LoadFailed, frame, twice, "no fill");
        } else if (ad.state == State::Shown) {
            // An ad closed by a request in this turn is already erased, so only one that ran its
            // full time gets here; the reward comes before the close.
            if (ad.format == AdFormat::Rewarded) emit(ad, AdEventKind::Rewarded, frame, twice);
            closeScreen(id);
            emit(ad, AdEventKind::Closed, frame, twice);
            ads_.erase(id);
        }
    }
}

void SimulatedAdNetwork::emit(Ad& ad, AdEventKind kind, uint64_t frame, bool twice,
                              const std::string& message) {
    // The journal gets the event even when the listener is gone. The listener is locked anew for
    // the repeat, so one released during the first call misses the second, and the shared_ptr
    // keeps it alive while it is called.
    for (int n = twice ? 2 : 1; n > 0; --n) {
        journal_.record(frame, name_, ad.format, kind);
        const std::shared_ptr<AdListener> listener = ad.listener.lock();
        if (!listener) continue;
        switch (kind) {
            case AdEventKind::Loaded:
                listener->onLoaded();
                break;
            case AdEventKind::LoadFailed:
                listener->onLoadFailed(message);
                break;
            case AdEventKind::Shown:
                listener->onShown();
                break;
            case AdEventKind::Closed:
                listener->onClosed();
                break;
            case AdEventKind::Rewarded:
                listener->onRewarded();
                break;
            case AdEventKind::LoadRequested:
            case AdEventKind::ShowRequested:
                break;
        }
    }
}

// Runs for a shown banner too, although Show opens no screen for it, so an AdScreen has to accept
// an id it never opened.
void SimulatedAdNetwork::closeScreen(AdId id) {
    if (screen_) runOnFrameThread([this, id] { screen_->close(id); });
}

}  // namespace services::ads
