/*
 * Appends each ad request or event to a list in memory and writes the same facts to the engine log
 * as one line. The list is shared between threads, so adding to it and copying it out take the
 * same mutex.
 */
#include "services/ads/ad_event_journal.h"

#include "engine/log/log.h"

namespace services::ads {

const char* formatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
    }
    // Reached only by a value that is none of the enumerators, as a cast could make; a new
    // enumerator needs its own case above.
    return "?";
}

const char* eventName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::LoadRequested:
            return "load-requested";
        case AdEventKind::Loaded:
            return "loaded";
        case AdEventKind::LoadFailed:
            return "load-failed";
        case AdEventKind::ShowRequested:
            return "show-requested";
        case AdEventKind::Shown:
            return "shown";
        case AdEventKind::Closed:
            return "closed";
        case AdEventKind::Rewarded:
            return "rewarded";
    }
    return "?";
}

void AdEventJournal::record(uint64_t frame, const std::string& network, AdFormat format, AdEventKind event) {
    {
        // The lock covers the append alone, so no thread waits while another logs; two log lines
        // may therefore come out in the other order than their entries.
        std::lock_guard lock(mutex_);
        entries_.push_back({frame, network, format, event});
    }
    engine::log::plain("ad " + network + " " + formatName(format) + " " + eventName(event) + " (frame " +
                       std::to_string(frame) + ")");
}

std::vector<AdJournalEntry> AdEventJournal::entries() const {
    // The copy is made under the lock, so the caller can walk it while other threads go on
    // recording.
    std::lock_guard lock(mutex_);
    return entries_;
}

}  // namespace services::ads
