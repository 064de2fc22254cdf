// ravo-store-server: the loopback stand-in of the store's update-check service, for trying the update
// dialog by hand. Prints the URL to give the game as checkUpdateUrl and serves until interrupted.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <thread>

#include "tools/store-server/loopback_store_server.h"

namespace {

// Written by the signal handler and polled by main. The language lets a handler write this type,
// and volatile makes the loop read it afresh.
volatile std::sig_atomic_t g_stop = 0;

// Only sets the flag: joining threads is not allowed in a signal handler, so main does the
// shutdown.
void onSignal(int) {
    g_stop = 1;
}

// The defaults below are plain text; the working ones are main's locals and VersionRecord's
// initialisers, so a change must be made in both places.
const char* kUsage = R"(Usage: ravo-store-server [OPTIONS]
Serves the store's update check on 127.0.0.1 (a free port) until interrupted.
  --salt TEXT           the signing salt (default: $RAVO_HYKB_SALT, else empty)
  --pattern TEXT        the signing pattern (default "{0}&{1}&{2}", as resources/Config/HYKBStore)
  --code TEXT           the answer's code (default 100)
  --force-update TEXT   -1, 1, 2 or anything else (default 1)
  --version TEXT        last_client_version (default 1.0.2)
  --tiptxt TEXT         the dialog's text (default empty: the game's own)
  --mode NAME           answer, slow, never, garbage, error, huge, reset or raw (default answer)
  --slow-ms N           the delay of --mode slow (default 2000)
  --body TEXT           the body of --mode raw
  --gift-prefix TEXT    the gift-code signing prefix (default: $RAVO_HYKB_KEY_PREFIX, else empty)
  --gift KEY=CODE       the gift-code service answers CODE for KEY (repeatable; other keys: 104)
Prints the update-check URL, then the gift-code URL.
)";

}  // namespace

// Returns 0 after help or an interrupt, 2 for wrong usage and 1 when no port could be bound.
int main(int argc, char** argv) {
    // getenv gives null for an unset variable, which std::string must not be built from. An option
    // given later replaces the environment's value.
    const char* envSalt = std::getenv("RAVO_HYKB_SALT");
    std::string salt = envSalt ? envSalt : "";
    std::string pattern = "{0}&{1}&{2}";
    store_server::VersionRecord record;
    store_server::Mode mode = store_server::Mode::Answer;
    std::string body;
    int slowMs = 2000;
    const char* envPrefix = std::getenv("RAVO_HYKB_KEY_PREFIX");
    std::string giftPrefix = envPrefix ? envPrefix : "";
    std::map<std::string, std::string> giftCodes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // Every option except help takes a value, so this is tested before the name is looked at.
        if (i + 1 >= argc) {
            std::cerr << "ravo-store-server: " << a << " needs a value (see --help)\n";
            return 2;
        }
        // The next argument is taken whatever it looks like: "--tiptxt --help" sets the text to
        // "--help".
        const std::string v = argv[++i];
        // Cleared by parseMode for an unknown mode and by the final else for an unknown option. A
        // --gift without "=" also ends there. Others split at the first "=": "A=B=C" maps A to
        // "B=C", and a repeated key keeps its last code.
        bool known = true;
        if (a == "--salt")
            salt = v;
        else if (a == "--pattern")
            pattern = v;
        else if (a == "--code")
            record.code = v;
        else if (a == "--force-update")
            record.force_update = v;
        else if (a == "--version")
            record.last_client_version = v;
        else if (a == "--tiptxt")
            record.tiptxt = v;
        else if (a == "--body")
            body = v;
        else if (a == "--slow-ms")
            slowMs = std::atoi(v.c_str());
        else if (a == "--gift-prefix")
            giftPrefix = v;
        else if (a == "--gift" && v.find('=') != std::string::npos)
            giftCodes[v.substr(0, v.find('='))] = v.substr(v.find('=') + 1);
        else if (a == "--mode")
            mode = store_server::LoopbackStoreServer::parseMode(v, known);
        else
            known = false;
        if (!known) {
            std::cerr << "ravo-store-server: unknown option or mode \"" << a << " " << v
                      << "\" (see --help)\n";
            return 2;
        }
    }
    store_server::LoopbackStoreServer server(salt, pattern);
    if (!server.running()) {
        std::cerr << "ravo-store-server: could not bind a port on 127.0.0.1\n";
        return 1;
    }
    // The server is already listening with its defaults, so the settings are handed over before
    // the URLs are printed.
    server.setRecord(record);
    server.setMode(mode);
    server.setRawBody(body);
    server.setSlowMs(slowMs);
    // Both services share the one pattern, each filling it with its own values.
    server.setGiftCodes(giftPrefix, pattern, giftCodes);
    // Installed before the URLs appear, so an interrupt after that ends in a normal return.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // endl flushes, so a program reading through a pipe gets the URLs at once.
    std::cout << server.url() << "\n" << server.giftUrl() << std::endl;
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Leaving main destroys the server, which releases held requests and joins its thread.
    return 0;
}
