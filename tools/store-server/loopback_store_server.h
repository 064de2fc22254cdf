#pragma once
// A stand-in for the HYKB store's update-check service on 127.0.0.1, for tests and for trying the
// update dialog by hand. It answers POSTs to /hykb/gave/api/ApiGameActionV2.php with ac=readgameversion,
// checks the token (the MD5 of the signing pattern filled with gameid, salt and ts) and answers the
// configured version record. Faults on request: a slow answer, no answer at all, garbage, an HTTP
// error page, a 100 MB body, a connection closed without an answer, or any body given.
// It stands in for the gift-code service too: POSTs to /hykb/admincdkey/codesapi.php with ac=checkkey,
// the token the MD5 of the gift-code pattern filled with prefix, ts and key, answered {"code","msg"}
// with the code set for that key ("104" for a key it does not know, "102" for a wrong token). The
// fault modes apply to both services.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
struct Request;
class Server;
struct Response;
}  // namespace httplib

namespace store_server {

enum class Mode { Answer, Slow, Never, Garbage, HttpError, Huge, Reset, Raw };

struct VersionRecord {
    std::string code = "100";
    std::string force_update = "1";
    std::string tiptxt;
    std::string last_client_version = "1.0.2";
};

class LoopbackStoreServer {
public:
    static constexpr const char* kPath = "/hykb/gave/api/ApiGameActionV2.php";
    static constexpr const char* kGiftPath = "/hykb/admincdkey/codesapi.php";

    enum class Transport { Http, TlsSelfSigned };

    // Binds a free port on 127.0.0.1 and serves on a thread of its own. TlsSelfSigned serves https
    // with a certificate made up on the spot, which no client that verifies its peer accepts.
    LoopbackStoreServer(std::string salt, std::string signPattern, Transport transport = Transport::Http);
    ~LoopbackStoreServer();
    LoopbackStoreServer(const LoopbackStoreServer&) = delete;
    LoopbackStoreServer& operator=(const LoopbackStoreServer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url() const;
    std::string giftUrl() const;

    void setMode(Mode mode);
    void setRecord(VersionRecord record);
    void setRawBody(std::string body);  // for Mode::Raw
    void setSlowMs(int ms);
    // The gift-code service's signing prefix and pattern, and the result code for each key.
    void setGiftCodes(std::string prefix, std::string pattern, std::map<std::string, std::string> codes);

    // The bodies of the requests received, in order.
    std::vector<std::string> requestBodies() const;
    // The same for the gift-code service.
    std::vector<std::string> giftRequestBodies() const;

    static Mode parseMode(const std::string& name, bool& known);

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};  // the listening thread has returned
    int port_ = 0;
    std::string salt_;
    std::string pattern_;
    Transport transport_;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    Mode mode_ = Mode::Answer;
    VersionRecord record_;
    std::string rawBody_;
    int slowMs_ = 2000;
    std::vector<std::string> bodies_;
    std::vector<std::string> giftBodies_;
    std::string giftPrefix_;
    std::string giftPattern_;
    std::map<std::string, std::string> giftCodes_;

    using Answer = std::function<std::string(const httplib::Request&)>;
    // One service at `path`: records each body in `bodies`, then answers with the current mode's fault,
    // with `unknownAction` (status 400) for an "ac" other than `action`, or with `answer`.
    void serve(const char* path, const char* action, const char* unknownAction,
               std::vector<std::string>& bodies, Answer answer);
    // The fault of the current mode written into `response`; false when the mode is to answer.
    bool fault(httplib::Response& response);
    std::string giftAnswerFor(const std::string& key, const std::string& ts, const std::string& token) const;

    std::string answerFor(const std::string& gameid, const std::string& ts, const std::string& token) const;
};

}  // namespace store_server
