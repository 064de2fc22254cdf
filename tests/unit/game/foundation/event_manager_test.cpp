/*
 * Exercises the event bus: handlers are registered under a text name, and a push under that name
 * calls them with the sender and an event object. Each test gets its own engine from the fixture
 * and reaches the bus through Instance(); handlers note their calls in a list or counter, which
 * the test compares after the push. Several cases turn on what counts as the same handler when one
 * is unregistered, and on which registrations a push sees.
 */
#include "src/foundation/event_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"

using game::foundation::RavoEvent::Event;
using game::foundation::RavoEvent::EventHandler;
using game::foundation::RavoEvent::EventManager;

namespace {

// Members are initialised in declaration order, so the engine exists by the time Instance() is
// asked for the bus.
class EventManagerTest : public ::testing::Test {
protected:
    // Each call builds a handler with an identity of its own, even for a name used before, so a
    // test that wants to unregister one must keep the returned object.
    EventHandler recorder(std::string name) {
        return EventHandler([this, name](const std::any&, const Event&) { calls.push_back(name); });
    }

    engine::core::Engine engine;
    EventManager* bus = EventManager::Instance();
    std::vector<std::string> calls;
};

struct Listener : engine::core::Component {
    int heard = 0;
    void OnEvent(const std::any&, const Event&) { ++heard; }
};

}  // namespace

TEST_F(EventManagerTest, IsOneManagerReachedFromAnywhere) {
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->objectName(), "Singleton of game::foundation::RavoEvent::EventManager");
    EXPECT_EQ(EventManager::Instance(), bus);
    EXPECT_TRUE(bus->Init());
}

TEST_F(EventManagerTest, APushWithoutHandlersDoesNothing) {
    bus->Register("other", recorder("other"));
    bus->PushEvent("HYKB_LogicFinish");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, HandsSenderNameAndArgumentsToEveryHandlerInOrder) {
    std::vector<std::string> seen;
    bus->Register("score", EventHandler([&](const std::any& sender, const Event& e) {
                      // any_cast throws on a type mismatch, which is why the push below passes a
                      // std::string rather than a literal, and an int.
                      seen.push_back(std::any_cast<std::string>(sender) + "/" + e.type + "/" +
                                     std::to_string(std::any_cast<int>(e.eventArgs.args->at(0))));
                  }));
    bus->Register("score", recorder("second"));
    bus->PushEvent("score", std::string("level"), std::vector<std::any>{42});
    EXPECT_EQ(seen, std::vector<std::string>{"level/score/42"});
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    // Starts as false so that a handler that is not called at all fails the test too.
    bool argsAbsent = false;
    bus->Register("bare", EventHandler([&](const std::any& sender, const Event& e) {
                      argsAbsent = !sender.has_value() && !e.obj.has_value() && !e.eventArgs.args.has_value();
                  }));
    bus->PushEvent("bare");
    EXPECT_TRUE(argsAbsent);
}

TEST_F(EventManagerTest, RegisteredTwiceUnregisteredOnceIsCalledOnce) {
    const EventHandler h = recorder("h");
    bus->Register("e", h);
    bus->Register("e", h);
    bus->UnRegister("e", h);
    bus->PushEvent("e");
    EXPECT_EQ(calls, std::vector<std::string>{"h"});
}

TEST_F(EventManagerTest, UnregisterRemovesTheMostRecentOccurrence) {
    const EventHandler a = recorder("a");
    bus->Register("e", a);
    bus->Register("e", recorder("b"));
    bus->Register("e", a);
    // The list is a, b, a here: dropping the last a leaves a, b, while dropping the first would
    // leave b, a.
    bus->UnRegister("e", a);
    bus->PushEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, AHandlerIsKnownByItsIdentityNotByWhatItCalls) {
    const EventHandler a = recorder("same");
    bus->Register("e", a);
    bus->UnRegister("e", recorder("same"));  // another handler that happens to do the same
    bus->UnRegister("nothing", a);
    bus->PushEvent("e");
    EXPECT_EQ(calls, std::vector<std::string>{"same"});
    bus->UnRegister("e", a);
    EXPECT_EQ(bus->HandlerCount("e"), 0u);
}

TEST_F(EventManagerTest, MemberHandlersOfOneOwnerAndMethodAreTheSame) {
    auto* listener = engine.activeScene().createObject("listener")->addComponent<Listener>();
    auto* other = engine.activeScene().createObject("other")->addComponent<Listener>();
    bus->Register("e", EventHandler::Member(listener, &Listener::OnEvent));
    bus->Register("e", EventHandler::Member(other, &Listener::OnEvent));
    // A handler built afresh matches the registered one because owner and method decide; the same
    // method on the other owner stays registered.
    bus->UnRegister("e", EventHandler::Member(listener, &Listener::OnEvent));
    bus->PushEvent("e");
    EXPECT_EQ(listener->heard, 0);
    EXPECT_EQ(other->heard, 1);
}

TEST_F(EventManagerTest, AMemberHandlerOfADestroyedComponentIsNotCalled) {
    auto* listener = engine.activeScene().createObject("listener")->addComponent<Listener>();
    bus->Register("e", EventHandler::Member(listener, &Listener::OnEvent));
    listener->sceneObject().destroy();
    bus->PushEvent("e");  // would touch freed memory if it called through
    // The push skips the dead owner but keeps its entry, so the count is still 1.
    EXPECT_EQ(bus->HandlerCount("e"), 1u);
}

TEST_F(EventManagerTest, APushCallsTheHandlersRegisteredWhenItStarted) {
    const EventHandler late = recorder("late");
    const EventHandler second = recorder("second");
    bus->Register("e", EventHandler([&](const std::any&, const Event&) {
                      calls.push_back("first");
                      // Both changes happen during the push: second is still called although it
                      // has just been unregistered, and late is not called by this push.
                      bus->UnRegister("e", second);
                      bus->Register("e", late);
                  }));
    bus->Register("e", second);
    bus->PushEvent("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(EventManagerTest, ReleaseForgetsEveryRegistration) {
    bus->Register("a", recorder("a"));
    bus->Register("b", recorder("b"));
    bus->Release();
    bus->PushEvent("a");
    bus->PushEvent("b");
    EXPECT_TRUE(calls.empty());
}
