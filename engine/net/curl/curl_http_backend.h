#pragma once
// HTTP on libcurl, one worker thread for every request, one request at a time in the order sent.
// TLS peers and host names are verified; only http and https are spoken; redirects are not followed.
// Each transfer stops at its body cap and a second after its deadline, and at once when the back-end
// is destroyed.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/http_backend.h"

namespace engine::net {

class CurlHttpBackend : public HttpBackend {
public:
    CurlHttpBackend();
    ~CurlHttpBackend() override;
    CurlHttpBackend(const CurlHttpBackend&) = delete;
    CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

    void send(HttpRequest request, HttpLimits limits, Completion done) override;

private:
    struct Job {
        HttpRequest request;
        HttpLimits limits;
        Completion done;
    };

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;  // started by the first send

    void work();
    HttpResponse perform(const Job& job);
    bool stopping();
};

}  // namespace engine::net
