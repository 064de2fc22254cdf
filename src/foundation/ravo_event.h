#pragma once
// What the event bus hands to its handlers: the event's name, the sender given to the push and the
// push's arguments.
#include <any>
#include <optional>
#include <string>
#include <vector>

namespace game::foundation::RavoEvent {

struct MEventArgs {
    // None when the push gave no argument list.
    std::optional<std::vector<std::any>> args;
};

struct Event {
    std::string type;
    std::any obj;  // the sender; empty for none
    MEventArgs eventArgs;
};

}  // namespace game::foundation::RavoEvent
