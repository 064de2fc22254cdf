/*
 * Performs form POSTs with libcurl on one worker thread, which the first send starts. The worker
 * takes a job from the queue, runs the transfer without holding the lock and hands the response to
 * the job's completion. The mutex guards the queue and the stopping flag. During a transfer
 * libcurl calls back to store the body and to ask whether the back-end is being destroyed.
 */
#include "engine/net/curl/curl_http_backend.h"

#include <curl/curl.h>

#include <string>

#include "engine/net/form_encoding.h"

namespace engine::net {
namespace {

// The worker gives the client, which decides at the deadline itself, this long to notice first.
constexpr long kGraceMs = 1000;

// What the libcurl callbacks get as their user pointer. The stopping function is a pointer because
// the member it calls is private: perform can make a lambda that reaches it, a free function
// can't.
struct Transfer {
    std::string body;
    std::size_t cap;
    bool overCap = false;
    CurlHttpBackend* backend;
    bool (*stopping)(CurlHttpBackend*);
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A chunk that would pass the cap is refused whole: with a cap of 1000 and 900 bytes held, 200
    // more are not stored. A body of exactly the cap is accepted.
    if (transfer->body.size() + bytes > transfer->cap) {
        transfer->overCap = true;
        return 0;  // makes libcurl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    // Any value but 0 makes libcurl abort the transfer, so destruction need not wait for the
    // timeout.
    return transfer->stopping(transfer->backend) ? 1 : 0;
}

// libcurl's process-wide set-up, once, before the first handle.
void initialiseCurlOnce() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

}  // namespace

CurlHttpBackend::CurlHttpBackend() = default;

CurlHttpBackend::~CurlHttpBackend() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // There is no thread to join if nothing was ever sent.
    if (worker_.joinable()) worker_.join();
}

void CurlHttpBackend::send(HttpRequest request, HttpLimits limits, Completion done) {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(request), limits, std::move(done)});
    // Done under the lock, so two threads sending at once can't both start a worker.
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

bool CurlHttpBackend::stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void CurlHttpBackend::work() {
    initialiseCurlOnce();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The lock must be free here: the progress callback takes the same mutex through
        // stopping() and would deadlock.
        HttpResponse response = perform(job);
        // A transfer cut short by destruction comes back as an error, which must not reach the
        // completion.
        if (stopping()) return;
        job.done(std::move(response));
    }
}

HttpResponse CurlHttpBackend::perform(const Job& job) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the HTTP library could not start a request";
        return response;
    }
    Transfer transfer{{}, job.limits.bodyCap, false, this, [](CurlHttpBackend* b) { return b->stopping(); }};
    // libcurl keeps only a pointer to the POST data, so this string has to outlive the transfer.
    const std::string body = encodeForm(job.request.form);
    char errorText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, job.request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which is needed off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A deadline of 5000 ms gives libcurl 6000.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(job.limits.deadline.count()) + kGraceMs);
    // Refuses an answer whose announced length is over the cap before its body is read; onBody
    // catches those that announce none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.bodyCap));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress calls are off by default, and without them onProgress would never run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    response.status = status;
    // Comes before the general failure, because stopping in onBody shows up as a write error whose
    // text would hide the real reason.
    if (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "the answer is longer than the body cap of " + std::to_string(job.limits.bodyCap) + " bytes";
        return response;
    }
    if (result != CURLE_OK) {
        // libcurl does not fill the buffer for every failure, so the general text for the code
        // stands in.
        response.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(result));
        return response;
    }
    response.body = std::move(transfer.body);
    // The body is kept beside the error. A redirect such as 302 is not followed and arrives here
    // without an error.
    if (status >= 400) response.error = "HTTP error " + std::to_string(status);
    return response;
}

std::unique_ptr<HttpBackend> makeHttpBackend() {
    return std::make_unique<CurlHttpBackend>();
}

}  // namespace engine::net
