#pragma once
// A back-end for tests: answers each request from a handler on a worker thread of its own, so the
// answer crosses threads as a real one does. The handler may answer none: that request never
// completes, like a server that never answers. Every request is kept for the test to read.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/net/http_backend.h"

namespace engine::net {

class CannedHttpBackend : public HttpBackend {
public:
    using Handler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

    explicit CannedHttpBackend(Handler handler);
    ~CannedHttpBackend() override;
    CannedHttpBackend(const CannedHttpBackend&) = delete;
    CannedHttpBackend& operator=(const CannedHttpBackend&) = delete;

    void send(HttpRequest request, HttpLimits limits, Completion done) override;

    // Any thread: the requests sent so far, in order.
    std::vector<HttpRequest> requests() const;

private:
    Handler handler_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<HttpRequest, Completion>> jobs_;
    std::vector<HttpRequest> seen_;
    bool stopping_ = false;
    std::thread worker_;

    void work();
};

}  // namespace engine::net
