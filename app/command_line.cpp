/*
 * Turns the program's arguments into Options, or into one CommandLineError holding the text for
 * the user. parseCommandLine walks the list once, using the small helpers above it to check
 * numbers and channel names, and the first problem ends the parse. Rules that join several options
 * are checked after the walk, so their order on the command line does not matter. GameSession
 * later acts on the Options, and helpText describes the same options to the user.
 */
#include "app/command_line.h"

#include <charconv>

#include "src/core/channel_type.h"
#include "services/ads/ad_network_settings.h"

namespace app {
namespace {

// Reads the whole text as one number, with no space, plus sign or unit around it. A failed call
// may already have written to out, as "12px" stores 12 before the leftover "px" makes it false, so
// callers use out only on success.
template <class N>
bool toNumber(const std::string& s, N& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Any 64-bit integer, signed or not: a negative one is the same seed as its two's complement.
bool toSeed(const std::string& s, uint64_t& out) {
    int64_t negative = 0;
    // from_chars takes no minus sign for an unsigned type, so a negative seed is read as signed
    // and then converted: "-1" becomes 18446744073709551615.
    if (!s.empty() && s[0] == '-') {
        if (!toNumber(s, negative)) return false;
        out = static_cast<uint64_t>(negative);
        return true;
    }
    return toNumber(s, out);
}

// The accepted names come from EnumNames, but the lists in the --channel error and in helpText are
// written by hand, so a change to the names has to be carried to both.
bool knownChannel(const std::string& name) {
    for (auto known : engine::core::EnumNames<game::core::EChannelType>::names())
        if (known == name) return true;
    return false;
}

}  // namespace

// Expects the arguments without the program name. A repeated option overwrites its earlier value,
// except that --set, --config and --ad-network append in the order given.
std::variant<Options, CommandLineError> parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it as an option. The value may begin with a dash, which "--seed -5" and "--script
        // -" need.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        auto missing = [&] { return CommandLineError{a + " needs a value"}; };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!value(v)) return missing();
            o.scriptFile = v;
        } else if (a == "--report") {
            if (!value(v)) return missing();
            o.reportFile = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return missing();
            // An empty name would put the data in whatever folder the game happens to start in.
            if (v.empty()) return CommandLineError{"--data-dir needs a folder, not the empty text"};
            o.dataDir = v;
        } else if (a == "--resources") {
            if (!value(v)) return missing();
            o.resourcesDir = v;
        } else if (a == "--lang") {
            if (!value(v)) return missing();
            if (v != "English" && v != "Chinese-S" && v != "Chinese-T")
                return CommandLineError{"--lang takes English, Chinese-S or Chinese-T, not \"" + v + "\""};
            o.language = v;
        } else if (a == "--channel") {
            if (!value(v)) return missing();
            if (!knownChannel(v))
                return CommandLineError{
                    "--channel takes GooglePlay, AppleStore, HYKB, CoolApk, Game4399, WDJ, "
                    "TapTap or None, not \"" +
                    v + "\""};
            o.channel = v;
        } else if (a == "--screen") {
            if (!value(v)) return missing();
            // For "375x667" x is 3, giving 375 and 667; "375x" fails on the empty height and
            // "1x2x3" on the leftover "x3".
            size_t x = v.find('x');
            int w = 0, h = 0;
            // The npos test must come first: npos + 1 wraps to 0, so a plain "500" would otherwise
            // pass as 500 by 500.
            if (x == std::string::npos || !toNumber(v.substr(0, x), w) || !toNumber(v.substr(x + 1), h) ||
                w < 16 || h < 16 || w > 16384 || h > 16384)
                return CommandLineError{"--screen takes WIDTHxHEIGHT in pixels (16 to 16384), not \"" + v +
                                        "\""};
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (a == "--seed") {
            if (!value(v)) return missing();
            if (!toSeed(v, o.seed))
                return CommandLineError{
                    "--seed takes a whole number from -9223372036854775808 to 18446744073709551615, not \"" +
                    v + "\""};
        } else if (a == "--set") {
            if (!value(v)) return missing();
            // Splits at the last '=', since an integer holds none: "a=b=5" stores 5 under "a=b".
            // An empty key is refused.
            size_t eq = v.rfind('=');
            int n = 0;
            if (eq == std::string::npos || eq == 0 || !toNumber(v.substr(eq + 1), n))
                return CommandLineError{"--set takes KEY=INTEGER, not \"" + v + "\""};
            o.settings.emplace_back(v.substr(0, eq), n);
        } else if (a == "--config") {
            if (!value(v)) return missing();
            // Splits at the first '=', so the value may hold more of them: "k=a=b" gives "k" the
            // value "a=b", and "k=" gives it an empty one.
            size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0)
                return CommandLineError{"--config takes KEY=VALUE, not \"" + v + "\""};
            o.config.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--ad-network") {
            if (!value(v)) return missing();
            std::string why;
            // Applied to a temporary configuration just to check it, so a mistake is reported
            // before the engine exists. The text itself is kept for GameSession::start to hand to
            // the ad service.
            if (!services::ads::AdNetworksConfig().applyOverride(v, why))
                return CommandLineError{"--ad-network " + why};
            o.adNetworkSettings.push_back(v);
        } else if (a == "--intro") {
            // With neither flag this stays unset and GameSession::start chooses: the intro in a
            // window, none when headless.
            o.intro = true;
        } else if (a == "--no-intro") {
            o.intro = false;
        } else if (a == "--quit-after-frames") {
            if (!value(v)) return missing();
            long n = 0;
            // At least 1, because runLoop casts the count to an unsigned type, where a negative
            // one would become a huge limit.
            if (!toNumber(v, n) || n < 1)
                return CommandLineError{"--quit-after-frames takes a count of 1 or more, not \"" + v + "\""};
            o.quitAfterFrames = n;
        } else if (a == "--record-resources") {
            if (!value(v)) return missing();
            o.recordResources = v;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--software-renderer") {
            o.softwareRenderer = true;
        } else if (a == "--print-startup") {
            o.printStartup = true;
        } else if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else {
            return CommandLineError{"unknown option \"" + a + "\" (see --help)"};
        }
    }
    // Together these two make --report need --script and, through it, --headless.
    if (o.scriptFile && !o.headless) return CommandLineError{"--script runs headless: add --headless"};
    if (o.reportFile && !o.scriptFile) return CommandLineError{"--report goes with --script"};
    // Only runLoop records the first menu frame; a script goes through runScript and would leave
    // --print-startup without a time.
    if (o.printStartup && o.scriptFile)
        return CommandLineError{"--print-startup runs no script: drop --script"};
    return o;
}

}  // namespace app

namespace app {

// The raw string is printed as it stands, spacing included, and a closing bracket directly
// followed by a double quote would end it early. Defaults and ranges are written out by hand, so a
// change to Options or to the checks in parseCommandLine has to be made here too.
std::string helpText() {
    return R"(Usage: ravogame [OPTIONS]

A casual reaction game of ten short mini-games against a level clock.

Window and headless:
  --headless              run without a window at exact 1/30 s frames
  --screen WxH            screen size in pixels (default 375x667, a phone in portrait)
  --software-renderer     draw the window with the software renderer (chosen by itself
                          where OpenGL would run on the CPU, unless SDL_RENDER_DRIVER names one)
  --data-dir DIR          where the game keeps settings, logs and screenshots
                          (default: $XDG_DATA_HOME/ravogame, else ~/.local/share/ravogame);
                          a second game started on a folder in use plays without saving
  --resources DIR         the game's resources folder (default: the folder named by the
                          environment variable RAVO_RESOURCES, else the one installed beside
                          the program, else the source tree's)
  --seed N                seed of the game's random numbers, any 64-bit integer: from
                          -9223372036854775808 to 18446744073709551615, a negative N being
                          the same seed as N + 2^64 (default 0)
  --set KEY=VALUE         store an integer setting before the game starts (repeatable)
  --config KEY=VALUE      use VALUE for KEY of the configuration records under resources/Config
                          for this run (repeatable), e.g. checkUpdateUrl=http://127.0.0.1:8080/u,
                          httpDeadlineMs=2000, gameIds.QuickFingers=12345 (the store's
                          signing salt otherwise comes from $RAVO_HYKB_SALT)
  --offline               behave as a device without a network connection
  --ad-network NETWORK.FIELD=VALUE
                          change how a simulated ad network (AdMob, GDT, TT, VideoAds)
                          behaves, over resources/Config/AdNetworks.json: fillRate (0 to 1),
                          loadSeconds, answers (true/false), eventsTwice (true/false),
                          interstitialSeconds, rewardedSeconds (repeatable)
  --quit-after-frames N   end the run after N frames of the main scene
  --record-resources FILE write the resource files the run opened to FILE, one a line in the
                          order first opened, with the line "# main menu takes input" where
                          the main menu first took input
  --print-startup         print the time from the process start (as the kernel records it, to
                          one clock tick) to the present of the first main-menu frame that takes
                          input (its play button answers a tap at its centre), and the peak
                          resident memory (VmHWM), then exit; headless, where nothing is
                          presented, to the end of that frame. With --intro the time includes
                          the intro video

Game:
  --lang NAME             English, Chinese-S or Chinese-T (default: from LC_ALL / LANG)
  --channel NAME          the distribution channel (GooglePlay, AppleStore, HYKB, CoolApk,
                          Game4399, WDJ, TapTap, None)
  --intro / --no-intro    start on the logo (default in a window) or at the main menu
                          (default headless)
  --debug                 keep the engine log on

Scripted play (headless):
  --script FILE           run the commands in FILE ("-": standard input), a regular file of
                          at most 16 MiB
  --report FILE           write a JSON report of the snapshots the script asks for; the file
                          is replaced whole once the run ends (exit 1 when it cannot be)

  --help                  show this text
  --version               show the version
)";
}

}  // namespace app
