/*
 * Ties the back-end's polling to InputState for as long as the service lives.
 */
#include "engine/platform/event_source.h"

namespace engine::platform {

EventSource::EventSource(core::Engine& engine)
    : input_(engine.service<input::InputState>()),
      events_(makeWindowEvents()),
      source_(input_.addSource([this] { events_->poll(*this); })) {}

EventSource::~EventSource() {
    // The registered callback captures this, so it has to go first.
    input_.removeSource(source_);
}

}  // namespace engine::platform
