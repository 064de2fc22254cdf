#pragma once
// Every request made of the simulated networks and every event they sent, in order, with the frame
// it happened in; each entry also goes to the engine log as one line, so a tester can follow the ad
// flow. Written from the frame thread (requests) and the networks' threads (events).
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace services::ads {

enum class AdFormat { Interstitial, Rewarded, Banner };
enum class AdEventKind { LoadRequested, Loaded, LoadFailed, ShowRequested, Shown, Closed, Rewarded };

// "interstitial", "rewarded", "banner".
const char* formatName(AdFormat format);
// "load-requested", "loaded", "load-failed", "show-requested", "shown", "closed", "rewarded".
const char* eventName(AdEventKind kind);

struct AdJournalEntry {
    uint64_t frame;
    std::string network;
    AdFormat format;
    AdEventKind event;
};

class AdEventJournal {
public:
    void record(uint64_t frame, const std::string& network, AdFormat format, AdEventKind event);
    std::vector<AdJournalEntry> entries() const;

private:
    mutable std::mutex mutex_;
    std::vector<AdJournalEntry> entries_;
};

}  // namespace services::ads
