/*
 * Runs an HTTP or HTTPS server on its own thread that plays two signed POST services, with faults
 * on demand. Both services pass through serve: the body is recorded, the current fault mode is
 * applied, "ac" is checked, and then the token decides the JSON answer. The setters and the
 * request handlers share the settings and recorded bodies under mutex_, so the behaviour can be
 * changed while the server runs. Routes are registered before the port is bound and listening
 * starts. Destruction first wakes held requests, then stops the server and joins the thread.
 */
#include "tools/store-server/loopback_store_server.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/net/md5.h"

namespace store_server {
namespace {

// Puts a, b and c in place of {0}, {1} and {2} wherever they occur: "{0}&{1}&{2}" with 7, s and 9
// gives "7&s&9". The search resumes behind each inserted value, so a value that contains its own
// marker cannot make the loop run for ever.
std::string fill(std::string pattern, const std::string& a, const std::string& b, const std::string& c) {
    const std::string values[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        // Appended rather than "{" + …: GCC 12's -Wrestrict misreads a literal joined to a string.
        std::string marker = "{";
        marker += std::to_string(i);
        marker += '}';
        for (size_t at = pattern.find(marker); at != std::string::npos;
             at = pattern.find(marker, at + values[i].size()))
            pattern.replace(at, marker.size(), values[i]);
    }
    return pattern;
}

// A server on a self-signed certificate for 127.0.0.1, valid for a day.
std::unique_ptr<httplib::Server> selfSignedServer() {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* certificate = X509_new();
    if (!key || !certificate) return nullptr;
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // The issuer equals the subject and the signature is made with the certificate's own key,
    // which makes it self-signed. Signing comes last because the signature covers the fields set
    // above.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(certificate, key);
    // The server's TLS context holds its own references to the certificate and key, so these calls
    // drop only the local ones.
    X509_free(certificate);
    EVP_PKEY_free(key);
    return server;
}

}  // namespace

LoopbackStoreServer::LoopbackStoreServer(std::string salt, std::string signPattern, Transport transport)
    : server_(transport == Transport::TlsSelfSigned ? selfSignedServer()
                                                    : std::make_unique<httplib::Server>()),
      salt_(std::move(salt)),
      pattern_(std::move(signPattern)),
      transport_(transport) {
    // Without a server port_ stays 0, so running() is false and there is no thread for the
    // destructor to join.
    if (!server_) return;
    serve(kPath, "readgameversion", R"({"code":"400","msg":"unknown ac"})", bodies_,
          [this](const httplib::Request& request) {
              return answerFor(request.get_param_value("gameid"), request.get_param_value("ts"),
                               request.get_param_value("token"));
          });
    serve(kGiftPath, "checkkey", R"({"code":"110","msg":"unknown ac"})", giftBodies_,
          [this](const httplib::Request& request) {
              return giftAnswerFor(request.get_param_value("key"), request.get_param_value("ts"),
                                   request.get_param_value("token"));
          });
    // A bind can fail for a moment while many tests open and close sockets at once: try again briefly.
    for (int attempt = 0; attempt < 50 && port_ <= 0; ++attempt) {
        // The first attempt is made at once; 49 pauses of 10 ms follow at most, so the pauses add
        // up to about half a second.
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        port_ = server_->bind_to_any_port("127.0.0.1");
    }
    if (port_ > 0)
        thread_ = std::thread([this] {
            // The port is bound before this thread starts, so url() is complete when the
            // constructor returns. This call blocks until the server stops.
            server_->listen_after_bind();
            // Lets the destructor's wait end when listening has already finished and is_running()
            // would stay false.
            listenEnded_ = true;
        });
}

LoopbackStoreServer::~LoopbackStoreServer() {
    {
        // Setting the flag under the lock keeps a handler from missing the wake-up between testing
        // stopping_ and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Must come before the stop and join: a request held by Mode::Never has no timeout, and the
    // listening thread waits for its handlers to finish.
    released_.notify_all();
    if (thread_.joinable()) {
        // A stop before the listening thread has started would be lost and the join would wait for ever.
        while (!server_->is_running() && !listenEnded_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_->stop();
        thread_.join();
    }
}

void LoopbackStoreServer::serve(const char* path, const char* action, const char* unknownAction,
                                std::vector<std::string>& bodies, Answer answer) {
    // The handler outlives this call and keeps the two text pointers and the reference to bodies,
    // so these must last as long as the server. The constructor passes literals and members.
    server_->Post(path, [this, action, unknownAction, &bodies, answer = std::move(answer)](
                            const httplib::Request& request, httplib::Response& response) {
        {
            // Recording comes before the fault, so requests that get no proper answer are listed
            // too. The lock must be released before fault, which takes the same non-recursive
            // mutex.
            std::lock_guard lock(mutex_);
            bodies.push_back(request.body);
        }
        if (fault(response)) return;
        if (request.get_param_value("ac") != action) {
            response.status = 400;
            response.set_content(unknownAction, "application/json");
            return;
        }
        response.set_content(answer(request), "application/json");
    });
}

bool LoopbackStoreServer::fault(httplib::Response& response) {
    Mode mode;
    int slowMs;
    {
        // Both values are copied once, so a request already waiting keeps its mode and delay when
        // a setter changes them. The lock ends here because some cases below take it again.
        std::lock_guard lock(mutex_);
        mode = mode_;
        slowMs = slowMs_;
    }
    switch (mode) {
        case Mode::Never: {
            std::unique_lock lock(mutex_);
            // Waiting releases the mutex, so setters and other requests carry on. Only the
            // destructor ends this wait, and true then keeps the normal answer from being written.
            released_.wait(lock, [this] { return stopping_; });
            return true;
        }
        case Mode::Slow: {
            std::unique_lock lock(mutex_);
            // Ends after slowMs or as soon as the server is being destroyed. False lets the
            // ordinary checks and answer follow, so this mode only delays them.
            released_.wait_for(lock, std::chrono::milliseconds(slowMs), [this] { return stopping_; });
            return false;
        }
        case Mode::Garbage:
            // The byte 0xff occurs nowhere in valid UTF-8, so the body fails as text as well as
            // JSON.
            response.set_content("\x01\xff{{{ not json ]]]\x7f", "application/octet-stream");
            return true;
        case Mode::HttpError:
            response.status = 500;
            response.set_content("<html><body><h1>500 Internal Server Error</h1></body></html>", "text/html");
            return true;
        case Mode::Huge: {
            // The full length is announced, then sent from one shared 64 KiB block: 104857600 /
            // 65536 = 1600 full blocks. Spaces are legal JSON whitespace, so the content itself
            // gives a parser no early reason to stop.
            constexpr size_t kTotal = 100u * 1024 * 1024;
            response.set_content_provider(kTotal, "application/json",
                                          [](size_t offset, size_t length, httplib::DataSink& sink) {
                                              static const std::string chunk(64 * 1024, ' ');
                                              (void)offset;
                                              // length is what remains to be sent, so the smaller
                                              // of the two never runs past the announced total.
                                              return sink.write(chunk.data(), std::min(length, chunk.size()));
                                          });
            return true;
        }
        case Mode::Reset:
            // A provider that gives up at once: the connection closes without any answer.
            response.set_content_provider(1024, "application/json",
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
            return true;
        case Mode::Raw: {
            std::lock_guard lock(mutex_);
            response.set_content(rawBody_, "application/json");
            return true;
        }
        case Mode::Answer:
            break;
    }
    return false;
}

// Here {0} is the prefix, {1} the ts and {2} the key, so "{0}&{1}&{2}" with p, 5 and K signs
// "p&5&K". The token is tested before the lookup: a wrong one gives 102 even for an unknown key.
// The lock covers the whole method because setGiftCodes can replace everything it reads.
std::string LoopbackStoreServer::giftAnswerFor(const std::string& key, const std::string& ts,
                                               const std::string& token) const {
    std::lock_guard lock(mutex_);
    if (token != engine::net::md5Hex(fill(giftPattern_, giftPrefix_, ts, key)))
        return R"({"code":"102","msg":"token mismatch"})";
    const auto it = giftCodes_.find(key);
    const nlohmann::json answer = {{"code", it == giftCodes_.end() ? "104" : it->second},
                                   {"msg", "loopback"}};
    return answer.dump();
}

// One lock covers all three, so no request is checked against a new prefix with an old pattern.
void LoopbackStoreServer::setGiftCodes(std::string prefix, std::string pattern,
                                       std::map<std::string, std::string> codes) {
    std::lock_guard lock(mutex_);
    giftPrefix_ = std::move(prefix);
    giftPattern_ = std::move(pattern);
    giftCodes_ = std::move(codes);
}

// Returns a copy made under the lock, which stays unchanged while handlers go on recording.
std::vector<std::string> LoopbackStoreServer::giftRequestBodies() const {
    std::lock_guard lock(mutex_);
    return giftBodies_;
}

// Needs no lock, as port_ and transport_ do not change after construction. The address is of use
// only when running() is true.
std::string LoopbackStoreServer::giftUrl() const {
    return std::string(transport_ == Transport::TlsSelfSigned ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port_) + kGiftPath;
}

std::string LoopbackStoreServer::url() const {
    return std::string(transport_ == Transport::TlsSelfSigned ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port_) + kPath;
}

void LoopbackStoreServer::setMode(Mode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

void LoopbackStoreServer::setRecord(VersionRecord record) {
    std::lock_guard lock(mutex_);
    record_ = std::move(record);
}

void LoopbackStoreServer::setRawBody(std::string body) {
    std::lock_guard lock(mutex_);
    rawBody_ = std::move(body);
}

void LoopbackStoreServer::setSlowMs(int ms) {
    std::lock_guard lock(mutex_);
    slowMs_ = ms;
}

std::vector<std::string> LoopbackStoreServer::requestBodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
}

// Here {0} is the gameid, {1} the salt and {2} the ts, an order unlike the gift service's. The
// token is checked before locking because salt_ and pattern_ are fixed at construction; only
// record_ can change.
std::string LoopbackStoreServer::answerFor(const std::string& gameid, const std::string& ts,
                                           const std::string& token) const {
    if (token != engine::net::md5Hex(fill(pattern_, gameid, salt_, ts)))
        return R"({"code":"403","msg":"token mismatch"})";
    std::lock_guard lock(mutex_);
    // nlohmann turns a list made up of pairs that start with a string into an object, so "result"
    // becomes a nested object.
    const nlohmann::json answer = {{"code", record_.code},
                                   {"result",
                                    {{"msg", "ok"},
                                     {"download_url", ""},
                                     {"force_update", record_.force_update},
                                     {"tiptxt", record_.tiptxt},
                                     {"last_client_version", record_.last_client_version}}}};
    return answer.dump();
}

// An unknown name also returns Mode::Answer, so callers must look at known to tell it from
// "answer".
Mode LoopbackStoreServer::parseMode(const std::string& name, bool& known) {
    known = true;
    if (name == "answer") return Mode::Answer;
    if (name == "slow") return Mode::Slow;
    if (name == "never") return Mode::Never;
    if (name == "garbage") return Mode::Garbage;
    if (name == "error") return Mode::HttpError;
    if (name == "huge") return Mode::Huge;
    if (name == "reset") return Mode::Reset;
    if (name == "raw") return Mode::Raw;
    known = false;
    return Mode::Answer;
}

}  // namespace store_server
