/*
 * Runs HttpClient inside an Engine against canned handlers, so no network is needed. Posting gives
 * back a shared request that a test can poll; a step of the engine hands the answer over to it.
 * With the Fixed clock that step waits for the answer, up to a deadline, while with the Real clock
 * it carries on without it. Handlers run on a thread other than the one that steps the engine, and
 * a Gate holds one back where a test needs an answer to be late.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/net/canned/canned_http_backend.h"

namespace {

using engine::core::Engine;
using engine::core::EngineConfig;
using engine::net::CannedHttpBackend;
using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// A gate the canned server waits at until the test opens it.
struct Gate {
    // Guards the flag, which the test's thread sets and the handler's thread reads.
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    void release() {
        {
            // Setting the flag under the mutex means a waiter cannot miss the wake-up between
            // testing the flag and going to sleep. The inner scope gives the lock up before the
            // notification, so the woken thread need not queue for it.
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex);
        // The predicate covers a spurious wake-up as well as a release that came before the wait.
        // The gate never shuts again, so later callers pass straight through.
        opened.wait(lock, [this] { return open; });
    }
};

EngineConfig clockOf(engine::time::ClockMode mode) {
    EngineConfig config;
    config.clockMode = mode;
    return config;
}

HttpClient& clientAnswering(Engine& engine, CannedHttpBackend::Handler handler) {
    auto& client = engine.service<HttpClient>();
    // Done before any request is posted, because replacing a backend fails the requests under way.
    client.setBackend(std::make_unique<CannedHttpBackend>(std::move(handler)));
    return client;
}

TEST(HttpClientHandOver, HeadlessFrameStartWaitsForTheAnswerAndHandsItOverInThatFrame) {
    Engine engine(clockOf(engine::time::ClockMode::Fixed));
    auto& client = clientAnswering(engine, [](const HttpRequest& request) -> std::optional<HttpResponse> {
        // Long enough that a step which did not wait would be over well before the answer exists.
        std::this_thread::sleep_for(milliseconds(80));
        return HttpResponse{"", 200, "echo " + request.url};
    });
    const auto request = client.post("http://store.test/a", {{"k", "v"}});
    bool doneAtEvents = false;
    // Looks at the request in the middle of the same step. Checking only after the step would also
    // accept an answer handed over late in the frame.
    engine.addPhaseHook(engine::core::FramePhase::Events, [&] { doneAtEvents = request->isDone(); });
    const auto before = steady_clock::now();
    engine.step();
    EXPECT_GE(steady_clock::now() - before, milliseconds(80)) << "the frame start did not wait";
    EXPECT_TRUE(doneAtEvents) << "the answer must be handed over at the start of the frame";
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->response().body, "echo http://store.test/a");
    EXPECT_EQ(request->response().status, 200);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST(HttpClientHandOver, HeadlessWaitEndsAtTheDeadlineAndTheLateAnswerIsDropped) {
    Engine engine(clockOf(engine::time::ClockMode::Fixed));
    Gate gate;
    std::atomic<bool> answered{false};
    auto& client = clientAnswering(engine, [&](const HttpRequest&) -> std::optional<HttpResponse> {
        gate.wait();
        answered = true;
        return HttpResponse{"", 200, "late"};
    });
    // The first limit is the deadline, kept short for the test's sake; the error text expected
    // below quotes it.
    client.setLimits({milliseconds(150), 1024});
    const auto request = client.post("http://store.test/never", {});
    const auto before = steady_clock::now();
    engine.step();
    const auto waited = steady_clock::now() - before;
    // The lower bound shows that the step used up the whole deadline. The upper one is generous
    // for a slow machine, yet still shows that the shut gate did not hold the frame.
    EXPECT_GE(waited, milliseconds(150));
    EXPECT_LT(waited, milliseconds(5000));
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->response().error, "no answer within the deadline of 150 ms");
    EXPECT_EQ(request->response().status, 0);

    // The request has already ended with its error, so whatever the handler returns from here on
    // is late.
    gate.release();
    while (!answered) std::this_thread::sleep_for(milliseconds(1));
    // The flag is set just before the handler returns, so the answer gets a little time to travel
    // back before the next step could pick it up.
    std::this_thread::sleep_for(milliseconds(20));
    engine.step();
    EXPECT_EQ(request->response().error, "no answer within the deadline of 150 ms");
    EXPECT_EQ(request->response().body, "");
}

TEST(HttpClientHandOver, WindowRunKeepsDrawingFramesWhileAnAnswerIsOnItsWay) {
    Engine engine(clockOf(engine::time::ClockMode::Real));
    Gate gate;
    auto& client = clientAnswering(engine, [&](const HttpRequest&) -> std::optional<HttpResponse> {
        gate.wait();
        return HttpResponse{"", 200, "{}"};
    });
    const auto request = client.post("http://store.test/slow", {});
    // The gate is still shut here. A step that waited would end the request with an answer or a
    // deadline error, so a request that is not done shows that the frames went ahead without it.
    for (int i = 0; i < 5; ++i) engine.step();
    EXPECT_FALSE(request->isDone());
    gate.release();
    // Bounds the loop, so that a lost answer fails the test instead of hanging it.
    const auto giveUp = steady_clock::now() + std::chrono::seconds(5);
    while (!request->isDone() && steady_clock::now() < giveUp) engine.step();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->response().body, "{}");
}

// A stepwise task that awaits a request resumes on the frame thread with the answer in place.
class Asker : public engine::core::Component {
public:
    std::thread::id resumedOn;
    std::string body;
    uint64_t resumedInFrame = 0;

    void ask() { startTask(run()); }

private:
    engine::time::Task run() {
        auto request = engine()->service<HttpClient>().post("http://store.test/task", {{"a", "1"}});
        // The wait shares ownership of the request with the local variable, which lives on in the
        // suspended coroutine and is read after it resumes.
        co_await engine::time::WaitUntil{std::shared_ptr<const engine::time::Operation>(request)};
        resumedOn = std::this_thread::get_id();
        body = request->response().body;
        resumedInFrame = engine()->clock().frameCount();
    }
};

TEST(HttpClientHandOver, AwaitingTaskResumesOnTheFrameThreadInTheNextFrame) {
    Engine engine(clockOf(engine::time::ClockMode::Fixed));
    std::thread::id answeredOn;
    clientAnswering(engine, [&](const HttpRequest&) -> std::optional<HttpResponse> {
        answeredOn = std::this_thread::get_id();
        return HttpResponse{"", 200, "answer"};
    });
    auto* asker = engine.activeScene().createObject("asker")->addComponent<Asker>();
    engine.step();
    // Asked between the first frame and the second, so the answer is fetched and the task resumed
    // within frame 2.
    asker->ask();
    engine.step();
    EXPECT_EQ(asker->body, "answer");
    EXPECT_EQ(asker->resumedOn, std::this_thread::get_id());
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(asker->resumedInFrame, 2u);
}

TEST(HttpClientHandOver, ManyRequestsFromTheFrameThreadAllComeBackOnce) {
    Engine engine(clockOf(engine::time::ClockMode::Fixed));
    auto& client = clientAnswering(engine, [](const HttpRequest& request) -> std::optional<HttpResponse> {
        // Sends each request's own number back, so an answer that reached the wrong request would
        // show: request 7 has to read 7.
        return HttpResponse{"", 200, request.form.at(0).second};
    });
    std::vector<std::shared_ptr<engine::net::PendingRequest>> requests;
    for (int i = 0; i < 50; ++i)
        requests.push_back(client.post("http://store.test/n", {{"n", std::to_string(i)}}));
    // One step has to bring in all fifty answers, not one per frame.
    engine.step();
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(requests[i]->isDone()) << i;
        EXPECT_EQ(requests[i]->response().body, std::to_string(i));
    }
}

TEST(HttpClientHandOver, ReplacingTheBackendFailsTheRequestsUnderWay) {
    Engine engine(clockOf(engine::time::ClockMode::Real));
    auto& client =
        clientAnswering(engine, [](const HttpRequest&) -> std::optional<HttpResponse> { return {}; });
    const auto request = client.post("http://store.test/x", {});
    // No step has run since the post, so nothing can have been handed over yet; the request has to
    // be ended by this call itself.
    client.setBackend(std::make_unique<CannedHttpBackend>(
        [](const HttpRequest&) -> std::optional<HttpResponse> { return HttpResponse{}; }));
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->response().error.empty());
}

}  // namespace
