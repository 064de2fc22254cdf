/*
 * Queues requests for one worker thread, which passes each to the handler and completes it with
 * the answer, if there is one.
 */
#include "engine/net/canned/canned_http_backend.h"

namespace engine::net {

// The thread starts here and uses the other members at once, so worker_ has to stay the last one
// declared.
CannedHttpBackend::CannedHttpBackend(Handler handler)
    : handler_(std::move(handler)), worker_([this] { work(); }) {}

CannedHttpBackend::~CannedHttpBackend() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void CannedHttpBackend::send(HttpRequest request, HttpLimits, Completion done) {
    {
        std::lock_guard lock(mutex_);
        seen_.push_back(request);
        jobs_.emplace_back(std::move(request), std::move(done));
    }
    wake_.notify_one();
}

std::vector<HttpRequest> CannedHttpBackend::requests() const {
    std::lock_guard lock(mutex_);
    return seen_;
}

void CannedHttpBackend::work() {
    for (;;) {
        std::pair<HttpRequest, Completion> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping wins over waiting jobs: those still queued are dropped without a
            // completion.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so the handler or the completion may call send or requests.
        if (std::optional<HttpResponse> answer = handler_(job.first)) job.second(std::move(*answer));
    }
}

}  // namespace engine::net
