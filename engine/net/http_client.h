#pragma once
// The engine's HTTP client: form POSTs carried out by a back-end off the frame thread, their answers
// handed to the frame thread. A request is an Operation, so a stepwise task awaits it with
// `co_await time::WaitUntil{exchange}` and resumes on the frame thread with the answer in place.
//
// Every request has a deadline and a body cap (HttpLimits). The client itself declares a request
// failed once its deadline has passed, on the frame thread, so the outcome of a stalled server does not
// depend on which thread notices first. In a fixed-clock (headless) run each frame start waits, in real
// time, until every pending request has its answer or has passed its deadline (see the frame order in
// engine/core/engine.h); a real-clock run never waits.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/engine.h"
#include "engine/net/http_backend.h"
#include "engine/net/http_exchange.h"
#include "engine/time/task.h"

namespace engine::resources {
class ConfigStore;
}

namespace engine::net {

class HttpClient;

// One request under way. Read it on the frame thread only.
class PendingRequest : public time::Operation {
public:
    bool isDone() const override { return done_; }
    // The answer once done; before that, empty.
    const HttpResponse& response() const { return response_; }

private:
    friend class HttpClient;
    using SteadyTime = std::chrono::steady_clock::time_point;

    SteadyTime deadline_;
    std::chrono::milliseconds allowed_{0};
    bool done_ = false;
    HttpResponse response_;
    bool answered_ = false;  // the back-end's answer is in the frame-thread queue; guarded by the client
};

class HttpClient : public core::EngineService {
public:
    explicit HttpClient(core::Engine& engine);
    ~HttpClient() override;

    // Replaces the back-end (libcurl until then); requests under way on the old one are failed.
    void setBackend(std::unique_ptr<HttpBackend> backend);
    void setLimits(HttpLimits limits) { limits_ = limits; }
    const HttpLimits& limits() const { return limits_; }

    // Frame thread. Sends the form as a URL-encoded POST body.
    std::shared_ptr<PendingRequest> post(std::string url, FormFields form);
    // Requests sent and not yet done.
    std::size_t pendingCount() const { return pending_.size(); }

private:
    core::Engine& engine_;
    std::unique_ptr<HttpBackend> backend_;
    HttpLimits limits_;
    std::vector<std::shared_ptr<PendingRequest>> pending_;
    int hookId_ = 0;

    // Shared with the back-end's completions, which may outlive the client.
    struct Answers {
        std::mutex mutex;
        std::condition_variable answered;
    };
    std::shared_ptr<Answers> answers_;

    void atFrameStart();
    void waitForAnswers();
    void failExpired();
    void finish(PendingRequest& request, HttpResponse response);
};

// The limits of the record "Config/Network" ("httpDeadlineMs", "httpBodyCapBytes"); a value that is
// missing or not a positive whole number keeps its default (with one error line when it is there).
HttpLimits configuredLimits(resources::ConfigStore& config);

}  // namespace engine::net
