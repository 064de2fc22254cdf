#pragma once
// The string-keyed event bus. Synchronous: a push calls every handler of its name, in registration
// order, before it returns; there is no queue. Registrations live until UnRegister or Release, across
// scene changes.
#include <any>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/singleton.h"
#include "src/foundation/event_handler.h"
#include "src/foundation/ravo_event.h"

namespace game::foundation::RavoEvent {

class EventManager : public engine::core::Singleton<EventManager> {
public:
    using EventHandler = RavoEvent::EventHandler;

    bool Init() { return true; }
    // Appends; the same handler registered twice is called twice.
    void Register(std::string_view type, EventHandler handler);
    // Removes the most recently added occurrence of `handler`; the name's entry stays, maybe empty.
    void UnRegister(std::string_view type, const EventHandler& handler);
    // Calls the handlers registered when the push starts, even one that a handler unregisters meanwhile
    // (the list is called as one, like a single multicast callback).
    void PushEvent(std::string_view type, std::any obj = {},
                   std::optional<std::vector<std::any>> args = std::nullopt);
    // Removes every entry.
    void Release() { m_dicHandlerDic.clear(); }

    // Handlers now registered under `type` (0 when it has no entry).
    size_t HandlerCount(std::string_view type) const;

private:
    std::map<std::string, std::vector<EventHandler>, std::less<>> m_dicHandlerDic;
};

}  // namespace game::foundation::RavoEvent
