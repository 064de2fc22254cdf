#pragma once
// A handler of the event bus: a callback taking (sender, event) with an identity, so that the bus can
// remove the same handler again.
//   - EventHandler(function): an identity of its own; its copies compare equal to it, a second wrapping
//     of the same function does not. Keep the handler to unregister it.
//   - EventHandler::Member(owner, &Owner::method): the identity is the (owner, method) pair, so an owner
//     can unregister without keeping the handler. When the owner is a scene object or component, a call
//     after its destruction does nothing; other owners must unregister before they go.
#include <any>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/ref.h"
#include "src/foundation/ravo_event.h"

namespace game::foundation::RavoEvent {

class EventHandler {
public:
    using Function = std::function<void(const std::any& sender, const Event& e)>;

    explicit EventHandler(Function function)
        : function_(std::move(function)), identity_(std::make_shared<const Identity>()) {}

    template <class Owner>
    static EventHandler Member(Owner* owner, void (Owner::*method)(const std::any&, const Event&)) {
        Function call;
        if constexpr (std::is_base_of_v<engine::core::LiveObject, Owner>) {
            call = [life = owner->lifeToken(), owner, method](const std::any& sender, const Event& e) {
                if (!life.expired()) (owner->*method)(sender, e);
            };
        } else {
            call = [owner, method](const std::any& sender, const Event& e) { (owner->*method)(sender, e); };
        }
        return EventHandler(std::move(call), std::make_shared<const MemberIdentity<Owner>>(owner, method));
    }

    void operator()(const std::any& sender, const Event& e) const {
        if (function_) function_(sender, e);
    }

    friend bool operator==(const EventHandler& a, const EventHandler& b) {
        return a.identity_ == b.identity_ || a.identity_->sameAs(*b.identity_);
    }

private:
    struct Identity {
        virtual ~Identity() = default;
        // Equal identities that are separate objects (two Member handlers of one owner and method).
        virtual bool sameAs(const Identity&) const { return false; }
    };
    template <class Owner>
    struct MemberIdentity : Identity {
        using Method = void (Owner::*)(const std::any&, const Event&);
        MemberIdentity(Owner* o, Method m) : owner(o), method(m) {}
        bool sameAs(const Identity& other) const override {
            const auto* same = dynamic_cast<const MemberIdentity*>(&other);
            return same && same->owner == owner && same->method == method;
        }
        Owner* owner;
        Method method;
    };

    EventHandler(Function function, std::shared_ptr<const Identity> identity)
        : function_(std::move(function)), identity_(std::move(identity)) {}

    Function function_;
    std::shared_ptr<const Identity> identity_;
};

}  // namespace game::foundation::RavoEvent
