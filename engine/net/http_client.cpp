/*
 * Sends form POSTs through a back-end and settles each request on the frame thread, with an answer
 * or an error. Completions arrive on another thread, so they only queue the answer for the frame
 * thread and mark the request as answered. A hook at the start of each frame fails requests whose
 * deadline has passed. Whatever comes first settles a request, and later results are ignored.
 */
#include "engine/net/http_client.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/net/http_backend.h"
#include "engine/resources/config_store.h"

namespace engine::net {

HttpClient::HttpClient(core::Engine& engine)
    : engine_(engine), backend_(makeHttpBackend()), answers_(std::make_shared<Answers>()) {
    hookId_ = engine_.addPhaseHook(core::FramePhase::HandOver, [this] { atFrameStart(); });
}

HttpClient::~HttpClient() {
    // The hook calls into this object, so it goes before anything the hook uses is taken down.
    engine_.removePhaseHook(hookId_);
    backend_.reset();  // joins its worker: no completion runs after this
}

void HttpClient::setBackend(std::unique_ptr<HttpBackend> backend) {
    backend_ = std::move(backend);
    // A copy, because finish removes entries from pending_ while the loop runs.
    const auto abandoned = pending_;
    for (const auto& request : abandoned)
        finish(*request, {"the request was abandoned: the HTTP back-end was replaced", 0, {}});
}

std::shared_ptr<PendingRequest> HttpClient::post(std::string url, FormFields form) {
    auto request = std::make_shared<PendingRequest>();
    request->allowed_ = limits_.deadline;
    request->deadline_ = std::chrono::steady_clock::now() + limits_.deadline;
    pending_.push_back(request);
    core::FrameThreadQueue* queue = &engine_.frameThreadQueue();
    // The answer is posted before it is marked as there, so a frame start that saw the mark also
    // drains the answer.
    backend_->send({std::move(url), std::move(form)}, limits_,
                   [this, queue, request, answers = answers_](HttpResponse response) {
                       queue->post([this, request, response = std::move(response)]() mutable {
                           finish(*request, std::move(response));
                       });
                       std::lock_guard lock(answers->mutex);
                       // Guarded by the mutex shared with the waiting and expiry code, which read
                       // this flag on the frame thread.
                       request->answered_ = true;
                       answers->answered.notify_all();
                   });
    return request;
}

void HttpClient::atFrameStart() {
    if (pending_.empty()) return;
    // With a fixed clock the frame waits in real time for the outstanding answers, so a slow
    // network does not spread them over later frames.
    if (engine_.clock().mode() == time::ClockMode::Fixed) waitForAnswers();
    failExpired();
}

void HttpClient::waitForAnswers() {
    std::unique_lock lock(answers_->mutex);
    // Deadlines are points in time, so waiting in turn does not add them up: requests due in 5 and
    // 6 seconds hold the frame for about 6 at most.
    for (const auto& request : pending_)
        answers_->answered.wait_until(lock, request->deadline_, [&] { return request->answered_; });
}

void HttpClient::failExpired() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<PendingRequest>> expired;
    {
        std::lock_guard lock(answers_->mutex);
        for (const auto& request : pending_)
            if (!request->answered_ && now >= request->deadline_) expired.push_back(request);
    }
    // Finished only after the loop above, because finish erases from pending_ and would upset that
    // iteration.
    for (const auto& request : expired)
        finish(
            *request,
            {"no answer within the deadline of " + std::to_string(request->allowed_.count()) + " ms", 0, {}});
}

void HttpClient::finish(PendingRequest& request, HttpResponse response) {
    if (request.done_) return;  // failed at its deadline; the late answer is dropped
    request.done_ = true;
    request.response_ = std::move(response);
    // This drops the client's own reference, so callers must hold another one while they use the
    // request.
    std::erase_if(pending_, [&](const auto& p) { return p.get() == &request; });
}

HttpLimits configuredLimits(resources::ConfigStore& config) {
    constexpr std::string_view kRecord = "Config/Network";
    HttpLimits limits;
    // A missing key gives no value and no message. A value of 0 or below is logged and gives none
    // either, so the default in limits stays in both cases.
    const auto positive = [&](std::string_view key) -> std::optional<long long> {
        const std::optional<long long> value = config.integer(kRecord, key);
        if (value && *value <= 0) {
            log::error(std::string(kRecord) + ": \"" + std::string(key) +
                       "\" must be above 0; the default stays");
            return std::nullopt;
        }
        return value;
    };
    if (auto deadline = positive("httpDeadlineMs")) limits.deadline = std::chrono::milliseconds(*deadline);
    if (auto cap = positive("httpBodyCapBytes")) limits.bodyCap = static_cast<std::size_t>(*cap);
    return limits;
}

}  // namespace engine::net
