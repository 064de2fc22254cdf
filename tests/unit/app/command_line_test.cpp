/*
 * Feeds argument lists, without a program name, to the command-line parser and checks what comes
 * back. The parser returns a variant that holds either the options or an error with a message.
 * Lists that should succeed mostly go through parse(), which unwraps the options; lists that
 * should fail call the parser directly and look at the error. Some tests also search the help
 * text, which keeps it in step with what the parser accepts.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

using app::CommandLineError;
using app::Options;
using app::parseCommandLine;

namespace {

// A rejected list marks the test as failed and prints the parser's message, then yields default
// options so the remaining checks still run.
Options parse(std::vector<std::string> args) {
    auto parsed = parseCommandLine(args);
    // The alternative is tested before each std::get, since asking a variant for the one it does
    // not hold throws.
    EXPECT_TRUE(std::holds_alternative<Options>(parsed))
        << (std::holds_alternative<CommandLineError>(parsed) ? std::get<CommandLineError>(parsed).message
                                                             : "");
    return std::holds_alternative<Options>(parsed) ? std::get<Options>(parsed) : Options{};
}

TEST(CommandLine, DriverContractOptions) {
    Options o = parse({"--headless", "--script", "play.txt", "--report", "r.json", "--data-dir", "d",
                       "--lang", "Chinese-T", "--channel", "HYKB", "--screen", "1080x2340", "--seed", "42",
                       "--set", "max_level=3", "--set", "a key=with=equals=7"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptFile, "play.txt");
    EXPECT_EQ(o.reportFile, "r.json");
    EXPECT_EQ(o.language, "Chinese-T");
    EXPECT_EQ(o.channel, "HYKB");
    EXPECT_EQ(o.screenWidth, 1080);
    EXPECT_EQ(o.screenHeight, 2340);
    EXPECT_EQ(o.seed, 42u);
    ASSERT_EQ(o.settings.size(), 2u);
    EXPECT_EQ(o.settings[0], (std::pair<std::string, int>{"max_level", 3}));
    // A setting is split at its last equals sign, as the value is a number and cannot contain one.
    // The key keeps the earlier signs and its space. --config splits at the first sign instead.
    EXPECT_EQ(o.settings[1], (std::pair<std::string, int>{"a key=with=equals", 7}));
}

TEST(CommandLine, DefaultsAreAPhoneWindow) {
    Options o = parse({});
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.screenWidth, 375);
    EXPECT_EQ(o.screenHeight, 667);
    // Empty means neither --intro nor --no-intro was given, a third state that a plain bool could
    // not hold.
    EXPECT_FALSE(o.intro.has_value());
}

TEST(CommandLine, BadArgumentsSayWhatIsWrong) {
    // The two long seeds lie one past each end of the range: 2^64 and -2^63 - 1. Channel names are
    // case-sensitive, so hykb fails where HYKB passes. --script and --report fail alone here but
    // are accepted together with --headless above, and --print-startup cannot be combined with a
    // script.
    const std::vector<std::vector<std::string>> bad = {
        {"--screen", "375"},
        {"--screen", "0x667"},
        {"--seed", "18446744073709551616"},
        {"--seed", "-9223372036854775809"},
        {"--seed", "1e3"},
        {"--channel", "Bogus"},
        {"--channel", "hykb"},
        {"--set", "novalue"},
        {"--set", "=3"},
        {"--set", "k=x"},
        {"--lang", "French"},
        {"--quit-after-frames", "0"},
        {"--script", "s.txt"},
        {"--report", "r.json"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--frobnicate"},
        {"--headless", "--script", "s.txt", "--print-startup"},
        {"--config"},
        {"--config", "novalue"},
        {"--config", "=value"},
    };
    for (const auto& args : bad) {
        auto parsed = parseCommandLine(args);
        // An assertion, because reading the error out of a list that was accepted would throw. The
        // first argument is printed to tell the lists apart.
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed)) << args[0];
        EXPECT_FALSE(std::get<CommandLineError>(parsed).message.empty());
    }
}

TEST(CommandLine, SeedIsAny64BitInteger) {
    // Signed and unsigned spellings share one 64-bit pattern. -1 wraps to 2^64 - 1, and both -2^63
    // and 2^63 give the top bit alone, so two spellings can name the same seed.
    const std::vector<std::pair<std::string, uint64_t>> seeds = {
        {"0", 0},
        {"18446744073709551615", UINT64_MAX},
        {"-1", UINT64_MAX},
        {"-9223372036854775808", uint64_t{1} << 63},
        {"9223372036854775808", uint64_t{1} << 63},
    };
    for (const auto& [text, seed] : seeds) EXPECT_EQ(parse({"--seed", text}).seed, seed) << text;
    EXPECT_NE(app::helpText().find("-9223372036854775808 to 18446744073709551615"), std::string::npos);
}

TEST(CommandLine, EveryChannelNameIsTakenAsItIsSpelt) {
    for (const char* channel :
         {"GooglePlay", "AppleStore", "HYKB", "CoolApk", "Game4399", "WDJ", "TapTap", "None"})
        EXPECT_EQ(parse({"--channel", channel}).channel, channel);
}

TEST(CommandLine, HelpNamesEveryOption) {
    const std::string help = app::helpText();
    // The list is kept by hand, so a new option is covered only once it is added here. It also
    // holds an environment variable that the help has to mention.
    for (const char* option :
         {"--headless", "--script", "--report", "--data-dir", "--resources", "--lang", "--channel",
          "--screen", "--seed", "--set", "--intro", "--no-intro", "--quit-after-frames", "--debug",
          "--software-renderer", "--print-startup", "--version", "--help", "RAVO_RESOURCES", "--config", "--offline"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLine, ConfigOverridesKeepTheirOrderAndTheValueAfterTheFirstEquals) {
    // Only the first equals sign separates key from value, so the address keeps the one in its
    // query. An empty value, as in salt=, is allowed, while an empty key is rejected in the table
    // of bad arguments.
    auto parsed = parseCommandLine(
        {"--config", "checkUpdateUrl=http://127.0.0.1:9/u?a=b", "--config", "salt=", "--offline"});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed));
    const Options& o = std::get<Options>(parsed);
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(o.config, (std::vector<Pair>{{"checkUpdateUrl", "http://127.0.0.1:9/u?a=b"}, {"salt", ""}}));
    EXPECT_TRUE(o.offline);
    EXPECT_FALSE(std::get<Options>(parseCommandLine({})).offline);
}

TEST(CommandLine, AdNetworkSettingsAreCheckedAndKeptInOrder) {
    Options o = parse({"--ad-network", "AdMob.fillRate=0", "--ad-network", "TT.answers=false"});
    EXPECT_EQ(o.adNetworkSettings, (std::vector<std::string>{"AdMob.fillRate=0", "TT.answers=false"}));
    // One case for each check made while parsing: a fill rate out of range, a network without a
    // field, and a field that does not exist. A fill rate of 0 is accepted above.
    for (const char* bad : {"AdMob.fillRate=2", "AdMob=1", "AdMob.speed=1"}) {
        auto parsed = parseCommandLine({"--ad-network", bad});
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(parsed)) << bad;
    }
    EXPECT_NE(app::helpText().find("--ad-network"), std::string::npos);
}

}  // namespace
