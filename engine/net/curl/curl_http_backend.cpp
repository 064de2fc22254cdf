#include "engine/net/curl/curl_http_backend.h"

#include <curl/curl.h>

#include <string>

#include "engine/base/loaded_library.h"
#include "engine/net/form_encoding.h"

namespace engine::net {
namespace {

// The worker gives the client, which decides at the deadline itself, this long to notice first.
constexpr long kGraceMs = 1000;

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
    if (transfer->body.size() + bytes > transfer->cap) {
        transfer->overCap = true;
        return 0;  // makes libcurl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->stopping(transfer->backend) ? 1 : 0;
}

// libcurl and the TLS, name-service and compression libraries under it are loaded at the first
// request, on the worker: a game that asks nothing of the network never maps them.
struct CurlLibrary {
    CURLcode (*globalInit)(long flags) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
    const char* (*easyStrerror)(CURLcode) = nullptr;
    bool ready = false;

    CurlLibrary() {
        const base::LoadedLibrary library("libcurl.so.4");
        ready =
            library.find("curl_global_init", globalInit) && library.find("curl_easy_init", easyInit) &&
            library.find("curl_easy_setopt", easySetopt) && library.find("curl_easy_perform", easyPerform) &&
            library.find("curl_easy_getinfo", easyGetinfo) &&
            library.find("curl_easy_cleanup", easyCleanup) &&
            library.find("curl_easy_strerror", easyStrerror) && globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }
};

// Null when libcurl is missing or would not start.
const CurlLibrary* curlLibrary() {
    static const CurlLibrary library;
    return library.ready ? &library : nullptr;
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
    if (worker_.joinable()) worker_.join();
}

void CurlHttpBackend::send(HttpRequest request, HttpLimits limits, Completion done) {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(request), limits, std::move(done)});
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    wake_.notify_one();
}

bool CurlHttpBackend::stopping() {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void CurlHttpBackend::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        HttpResponse response = perform(job);
        if (stopping()) return;
        job.done(std::move(response));
    }
}

HttpResponse CurlHttpBackend::perform(const Job& job) {
    HttpResponse response;
    const CurlLibrary* lib = curlLibrary();
    if (!lib) {
        response.error = "the HTTP library (libcurl.so.4) could not be loaded";
        return response;
    }
    CURL* curl = lib->easyInit();
    if (!curl) {
        response.error = "the HTTP library could not start a request";
        return response;
    }
    Transfer transfer{{}, job.limits.bodyCap, false, this, [](CurlHttpBackend* b) { return b->stopping(); }};
    const std::string body = encodeForm(job.request.form);
    char errorText[CURL_ERROR_SIZE] = {};

    lib->easySetopt(curl, CURLOPT_URL, job.request.url.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easySetopt(curl, CURLOPT_POST, 1L);
    lib->easySetopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    lib->easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    lib->easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    lib->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(job.limits.deadline.count()) + kGraceMs);
    lib->easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.bodyCap));
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
    lib->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    lib->easySetopt(curl, CURLOPT_XFERINFODATA, &transfer);
    lib->easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = lib->easyPerform(curl);
    long status = 0;
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    lib->easyCleanup(curl);

    response.status = status;
    if (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        response.error =
            "the answer is longer than the body cap of " + std::to_string(job.limits.bodyCap) + " bytes";
        return response;
    }
    if (result != CURLE_OK) {
        response.error = errorText[0] ? std::string(errorText) : std::string(lib->easyStrerror(result));
        return response;
    }
    response.body = std::move(transfer.body);
    if (status >= 400) response.error = "HTTP error " + std::to_string(status);
    return response;
}

std::unique_ptr<HttpBackend> makeHttpBackend() {
    return std::make_unique<CurlHttpBackend>();
}

}  // namespace engine::net
