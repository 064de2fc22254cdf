/*
 * Keeps a list of handlers for each event name and calls them directly from PushEvent. Register
 * creates the list on first use, and UnRegister takes out one entry at a time, so a handler
 * registered twice needs two calls to go.
 */
#include "src/foundation/event_manager.h"

#include <algorithm>

namespace game::foundation::RavoEvent {

void EventManager::Register(std::string_view type, EventHandler handler) {
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end())
        it = m_dicHandlerDic.emplace(std::string(type), std::vector<EventHandler>()).first;
    it->second.push_back(std::move(handler));
}

// An unknown name or a handler that is not in the list changes nothing.
void EventManager::UnRegister(std::string_view type, const EventHandler& handler) {
    auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end()) return;
    std::vector<EventHandler>& handlers = it->second;
    const auto last = std::find(handlers.rbegin(), handlers.rend(), handler);
    // A reverse iterator's base() lies one element further on, so it is advanced first: in A, B, A
    // the search for A stops at the last one and index 2 is erased.
    if (last != handlers.rend()) handlers.erase(std::next(last).base());
}

void EventManager::PushEvent(std::string_view type, std::any obj, std::optional<std::vector<std::any>> args) {
    const auto it = m_dicHandlerDic.find(type);
    if (it == m_dicHandlerDic.end() || it->second.empty()) return;
    const Event e{std::string(type), std::move(obj), MEventArgs{std::move(args)}};
    const std::vector<EventHandler> handlers = it->second;  // handlers may change the registrations
    // The handlers get the pushed object twice, as the sender and inside the event.
    for (const EventHandler& handler : handlers) handler(e.obj, e);
}

size_t EventManager::HandlerCount(std::string_view type) const {
    const auto it = m_dicHandlerDic.find(type);
    return it == m_dicHandlerDic.end() ? 0 : it->second.size();
}

}  // namespace game::foundation::RavoEvent
