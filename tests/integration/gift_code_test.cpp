// Gift codes against the loopback store server: the result-code table and its toasts, the request's
// fields and token, the device id, answers that do not parse, and two redemptions under way at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/device/toasts.h"
#include "engine/input/input_state.h"
#include "engine/net/md5.h"
#include "engine/storage/storage_service.h"
#include "integration/play_session.h"
#include "src/core/main.h"
#include "src/platform/activity_key_data.h"
#include "src/platform/hykb_manager.h"
#include "src/ui/gift_code_panel.h"
#include "tools/store-server/loopback_store_server.h"

namespace {

using game::platform::HYKBManager;
using play_test::DataFolder;
using play_test::PlaySession;
using store_server::LoopbackStoreServer;
using store_server::Mode;

// The server in each accepting test gets this same prefix and pattern through setGiftCodes, so
// that the token it works out matches the one the game sends. A test that gives the server another
// prefix gets the token verdict instead.
constexpr const char* kPrefix = "GiftPrefix";
// The token test fixes how the places are filled: {0} is the prefix, {1} the request's ts and {2}
// the trimmed code. With ts 1700 and code "AB 12" the text is "GiftPrefix|1700|AB 12", and the
// token is its MD5 in hex.
constexpr const char* kPattern = "{0}|{1}|{2}";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a comparison with expected text fails instead of throwing.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Undoes form encoding byte by byte: "AB+12%21" becomes "AB 12!". Chinese text comes back as its
// UTF-8 bytes. A '%' with fewer than two characters after it is copied as it stands.
std::string formDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two hex digits; the loop's own step passes the '%'.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The fields of a form body, in order.
std::vector<std::pair<std::string, std::string>> formFields(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    // The bound is inclusive so that an empty last piece counts too: "a=1&" gives a second field
    // with an empty name, and an empty body gives one such field. The loop ends because start
    // becomes size + 1 after the last piece.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        // The split at '&' and at the first '=' comes before decoding, so an encoded "%26" or
        // "%3D" inside a value cannot cut the field in two. A piece without '=' is a name with an
        // empty value.
        const size_t eq = pair.find('=');
        fields.emplace_back(formDecode(pair.substr(0, eq)),
                            eq == std::string::npos ? "" : formDecode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return fields;
}

// Answers the first field of that name. The marker keeps a field that was not sent apart from one
// that was sent empty.
std::string field(const std::string& body, const std::string& name) {
    for (const auto& [k, v] : formFields(body))
        if (k == name) return v;
    return "<missing>";
}

// One start of the game with the gift-code service at the loopback server, as `--config` sets it.
class GiftStart {
public:
    explicit GiftStart(LoopbackStoreServer& server,
                       std::vector<std::pair<std::string, std::string>> extra = {}) {
        app::Options options;
        options.debug = true;
        options.channel = "None";
        options.config = {{"activityKeyUrl", server.giftUrl()},
                          {"activityKeyPrefix", kPrefix},
                          {"activityKeySignPattern", kPattern},
                          {"gameIds.QuickFingers", "12345"},
                          {"gameSecures.QuickFingers", "0123456789abcdef0123456789abcdef"}};
        // Extra entries go after the defaults. The test without an endpoint counts on this order:
        // its empty activityKeyUrl has to win over the server's address set above.
        for (auto& entry : extra) options.config.push_back(std::move(entry));
        game = std::make_unique<PlaySession>(data.path(), options);
        // Selects the game whose gameIds and gameSecures entries are set above; the token test
        // expects those two values as gid and secure.
        HYKBManager::Instance()->gameType = game::core::EGameType::QuickFingers;
    }
    HYKBManager& store() { return *HYKBManager::Instance(); }
    std::string toast() { return std::string(game->engine().service<engine::device::Toasts>().showing()); }
    // Besides answering the snapshot, adds its log lines to `lines`, so that a line seen in one
    // snapshot can still be found after later ones.
    nlohmann::json now() {
        nlohmann::json snapshot = game->now();
        for (const auto& line : snapshot["log"]) lines.push_back(line.get<std::string>());
        return snapshot;
    }
    // Takes a fresh snapshot before searching, and compares whole lines: a part of a line does not
    // match.
    bool logged(const std::string& line) {
        now();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Redeems `key` and lets the answer in; the events in the order they happened.
    void redeem(const std::string& key, bool havePermission = true) {
        // The callback notes the toast showing at the moment it runs, which is how a test can tell
        // whether callback or toast came first. It captures this object, which therefore has to
        // outlive the answer.
        store().UseActivityKey(key, havePermission,
                               [this] { events.push_back("callback, toast: " + toast()); });
        game->play("frames 2\n");
    }

    // Declared before `game`, so it is destroyed after it and the session never outlives its
    // folder object. It also stays when a test resets `game` to start again on the same data.
    DataFolder data;
    std::unique_ptr<PlaySession> game;
    // Filled by now() and logged(); empty until one of them has run.
    std::vector<std::string> lines;
    std::vector<std::string> events;
};

// One row of the table: `name` becomes the end of the test's name, so it holds only letters and
// digits; `code` is what the server answers; `toast` is the text expected, empty for no text.
struct CodeCase {
    const char* name;
    const char* code;
    const char* toast;
};

class GiftCodeTable : public ::testing::TestWithParam<CodeCase> {};

TEST_P(GiftCodeTable, ShowsTheCodesToastAndRunsTheCallbackOnlyOnSuccess) {
    const CodeCase& c = GetParam();
    LoopbackStoreServer server("", "");
    server.setGiftCodes(kPrefix, kPattern, {{"THEKEY", c.code}});
    GiftStart start(server);
    start.redeem("THEKEY");
    const bool success = std::string(c.code) == "100";
    // The callback ran before the toast showed; the toast holds the table's text, empty outside it.
    EXPECT_EQ(start.events,
              success ? std::vector<std::string>{"callback, toast: "} : std::vector<std::string>{});
    EXPECT_EQ(start.toast(), c.toast);
    // The line joins the code and the toast text without a space after "message": code 112 logs
    // "------code:112 message112", and code 113, which has no text, logs "------code:113 message".
    EXPECT_TRUE(start.logged(std::string("------code:") + c.code + " message" + c.toast));
    // With an empty toast there is no text to look for on the screen.
    if (*c.toast) {
        const auto texts = start.now()["texts"];
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
            return t["text"] == c.toast;
        })) << texts.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(GiftCodes, GiftCodeTable,
                         ::testing::Values(CodeCase{"Success", "100", "兑换成功"},
                                           CodeCase{"Expired", "101", "请求过期，请尝试校准你的手机时间。"},
                                           CodeCase{"Used", "108", "礼包码已被使用"},
                                           CodeCase{"ShowsItsNumber", "112", "112"},
                                           CodeCase{"NoRowFor113", "113", ""},
                                           CodeCase{"Checking", "114", "礼包验证中，请稍后"},
                                           CodeCase{"DeviceId", "116", "设备号为空或格式错误"},
                                           CodeCase{"Unknown", "999", ""}, CodeCase{"Empty", "", ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(GiftCodes, TheCodeIsSentTrimmedWithItsFieldsInOrderAndATokenOverTheTrimmedCode) {
    LoopbackStoreServer server("", "");
    server.setGiftCodes(kPrefix, kPattern, {{"AB 12", "100"}});
    GiftStart start(server);
    // The ends carry a space, a tab, an ideographic space (U+3000), a carriage return and a
    // newline, all of which must go. The space inside "AB 12" must stay.
    start.redeem(" \t\u3000AB 12 \r\n");
    ASSERT_EQ(server.giftRequestBodies().size(), 1u);
    const std::string body = server.giftRequestBodies()[0];
    std::vector<std::string> names;
    for (const auto& [k, v] : formFields(body)) names.push_back(k);
    EXPECT_EQ(names, (std::vector<std::string>{"ac", "ts", "key", "gid", "secure", "device", "token"}));
    EXPECT_EQ(field(body, "ac"), "checkkey");
    EXPECT_EQ(field(body, "key"), "AB 12");
    EXPECT_EQ(field(body, "gid"), "12345");
    EXPECT_EQ(field(body, "secure"), "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(std::regex_match(field(body, "ts"), std::regex("[0-9]+")));
    // The expected token is built from the ts the request itself carried, so the check does not
    // depend on the clock.
    EXPECT_EQ(field(body, "token"),
              engine::net::md5Hex(std::string(kPrefix) + "|" + field(body, "ts") + "|AB 12"));
    EXPECT_EQ(start.toast(), "兑换成功");
    EXPECT_EQ(start.events.size(), 1u);
    for (const auto& line : start.lines)
        EXPECT_EQ(line.find(kPrefix), std::string::npos) << "secret logged: " << line;
}

TEST(GiftCodes, TheDeviceIdIsTheFilesWithPermissionAndAFreshOneWithout) {
    LoopbackStoreServer server("", "");
    GiftStart start(server);
    start.redeem("A", true);
    start.redeem("B", true);
    // Two redemptions in one session must carry the same id, and ravo.txt must hold that id after
    // "utid:".
    const auto bodies = server.giftRequestBodies();
    ASSERT_EQ(bodies.size(), 2u);
    const std::string id = field(bodies[0], "device");
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9]{10,}"))) << id;
    EXPECT_EQ(field(bodies[1], "device"), id);
    const auto file =
        start.game->engine().service<engine::storage::StorageService>().folders().externalStorage() /
        "ravogame" / "ravo.txt";
    EXPECT_EQ(fileText(file), "utid:" + id);

    LoopbackStoreServer other("", "");
    // This start has a DataFolder of its own, so the file written above cannot stand in for one
    // written here. Without permission the request still carries an id of ten or more digits, but
    // no file is made.
    GiftStart without(other);
    without.redeem("A", false);
    ASSERT_EQ(other.giftRequestBodies().size(), 1u);
    EXPECT_TRUE(std::regex_match(field(other.giftRequestBodies()[0], "device"), std::regex("[0-9]{10,}")));
    EXPECT_FALSE(std::filesystem::exists(
        without.game->engine().service<engine::storage::StorageService>().folders().externalStorage() /
        "ravogame" / "ravo.txt"));
}

TEST(GiftCodes, ATestDeviceIdOfTheSettingsReplacesTheDeviceIdOnTheDevelopmentHost) {
    LoopbackStoreServer server("", "");
    GiftStart start(server, {{"testDeviceId", "TESTDEVICE12345678"}});
    // Redeems with permission, the case in which the id would otherwise be the one kept in
    // ravo.txt.
    start.redeem("A");
    ASSERT_EQ(server.giftRequestBodies().size(), 1u);
    EXPECT_EQ(field(server.giftRequestBodies()[0], "device"), "TESTDEVICE12345678");
}

TEST(GiftCodes, AWrongPrefixGetsTheTokenVerdict) {
    LoopbackStoreServer server("", "");
    // The server knows "A" as a good code, so the refusal can only come from the token, which the
    // two sides compute with different prefixes.
    server.setGiftCodes("AnotherPrefix", kPattern, {{"A", "100"}});
    GiftStart start(server);
    start.redeem("A");
    EXPECT_EQ(start.toast(), "token错误，请重试！");
    EXPECT_TRUE(start.events.empty());
}

TEST(GiftCodes, ASecondRedemptionBeforeTheFirstAnswersTakesTheCallbackSlot) {
    LoopbackStoreServer server("", "");
    server.setGiftCodes(kPrefix, kPattern, {{"FIRST", "100"}, {"SECOND", "108"}});
    GiftStart start(server);
    std::vector<std::string> calls;
    // Calls the store directly because redeem() plays frames after each call, which would let the
    // first answer in before the second request is made.
    start.store().UseActivityKey("FIRST", true, [&] { calls.push_back("first caller"); });
    start.store().UseActivityKey("SECOND", true, [&] { calls.push_back("second caller"); });
    start.game->play("frames 2\n");
    EXPECT_EQ(server.giftRequestBodies().size(), 2u);
    // There is one callback slot, and the second call overwrites it. FIRST's answer of 100
    // therefore runs the second caller's callback, and SECOND's 108 runs none. Both answers are
    // still logged.
    EXPECT_EQ(calls, std::vector<std::string>{"second caller"});
    EXPECT_TRUE(start.logged("------code:100 message兑换成功"));
    EXPECT_TRUE(start.logged("------code:108 message礼包码已被使用"));
}

struct BadInput {
    const char* name;
    // A std::string and not a const char*, because one key holds a NUL byte.
    std::string key;
};

class GiftBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(GiftBadInput, IsSentAsTypedAndAnsweredByTheService) {
    const BadInput& c = GetParam();
    LoopbackStoreServer server("", "");
    server.setGiftCodes(kPrefix, kPattern, {});
    GiftStart start(server);
    start.redeem(c.key);
    ASSERT_EQ(server.giftRequestBodies().size(), 1u);
    // The expected value goes through the game's own trimming, so this shows that nothing else is
    // changed on the way. An empty key and one of spaces are sent as well.
    EXPECT_EQ(field(server.giftRequestBodies()[0], "key"), game::platform::TrimActivityKey(c.key));
    // The loopback service knows none of them.
    EXPECT_EQ(start.toast(), "礼包码不存在或类型错误");
    EXPECT_TRUE(start.events.empty());
    // Going on to the level list shows that the menu still works after the refused key.
    start.game->play("tap MainUI/playBtn\nuntil-state LevelUI 10\n");
}

// The literal is split after \x7f because the B that follows would be read as another hex digit.
// The explicit length keeps the NUL, at which a plain C string would end.
INSTANTIATE_TEST_SUITE_P(GiftCodes, GiftBadInput,
                         ::testing::Values(BadInput{"ControlCharacters", std::string("A\x01\x1b[2J\x7f"
                                                                                     "B\0C",
                                                                                     9)},
                                           BadInput{"Empty", ""}, BadInput{"OnlySpaces", "   "},
                                           BadInput{"ChineseText", "礼包码春节"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(GiftCodes, ACodeTooLongForTheServiceEndsWithItsHttpErrorLogged) {
    LoopbackStoreServer server("", "");
    server.setGiftCodes(kPrefix, kPattern, {});
    GiftStart start(server);
    start.redeem(std::string(10000, 'K'));
    // An HTTP error yields no result code, so neither the toast table nor the callback comes into
    // play, unlike an unknown code, which gets its own toast.
    EXPECT_TRUE(start.logged("HTTP error 413"));
    EXPECT_EQ(start.toast(), "");
    EXPECT_TRUE(start.events.empty());
    start.game->play("tap MainUI/playBtn\nuntil-state LevelUI 10\n");
}

// `mode` chooses how the server misbehaves; `body` matters to the Raw rows and is left empty in
// the others.
struct BadAnswer {
    const char* name;
    Mode mode;
    const char* body;
};

class GiftBadAnswer : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(GiftBadAnswer, EndsWithTheExchangesLogLinesOnlyNoToastNoCallback) {
    const BadAnswer& c = GetParam();
    LoopbackStoreServer server("", "");
    // "A" would succeed with a proper answer, so a missing toast and callback come from the bad
    // answer and not from the code.
    server.setGiftCodes(kPrefix, kPattern, {{"A", "100"}});
    server.setMode(c.mode);
    server.setRawBody(c.body);
    // The short deadline is for the row whose server never answers.
    GiftStart start(server, {{"httpDeadlineMs", "400"}});
    start.redeem("A");
    EXPECT_TRUE(start.events.empty());
    EXPECT_EQ(start.toast(), "");
    for (const auto& line : start.lines) EXPECT_EQ(line.rfind("------code:", 0), std::string::npos) << line;
    start.game->play("tap MainUI/playBtn\nuntil-state LevelUI 10\n");
}

// The JsonArray row carries the success code 100, but inside an array; it must count as no answer.
INSTANTIATE_TEST_SUITE_P(GiftCodes, GiftBadAnswer,
                         ::testing::Values(BadAnswer{"Garbage", Mode::Garbage, ""},
                                           BadAnswer{"HtmlErrorPage", Mode::HttpError, ""},
                                           BadAnswer{"JsonArray", Mode::Raw, "[{\"code\":\"100\"}]"},
                                           BadAnswer{"EmptyBody", Mode::Raw, ""},
                                           BadAnswer{"ConnectionClosed", Mode::Reset, ""},
                                           BadAnswer{"NeverAnswers", Mode::Never, ""}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(GiftCodes, WithoutAnEndpointNothingIsSentAndOneLineSaysSo) {
    LoopbackStoreServer server("", "");
    // The server runs all the same, so that a request sent in spite of the empty address setting
    // could be seen.
    GiftStart start(server, {{"activityKeyUrl", ""}});
    start.redeem("A");
    EXPECT_TRUE(server.giftRequestBodies().empty());
    EXPECT_TRUE(start.logged("[error] no gift-code endpoint is configured: the code is not sent"));
    EXPECT_EQ(start.toast(), "");
}

TEST(GiftCodes, APlayerRedeemsACodeThroughTheMenuDialogAndKeepsTheGiftAfterARestart) {
    LoopbackStoreServer server("", "");
    server.setGiftCodes(kPrefix, kPattern, {{"GIFT-礼包-2025", "100"}});
    GiftStart start(server);
    EXPECT_EQ(start.game->find("MainUI/giftReward"), nullptr);
    // One 5 too many is typed and Backspace takes it off, leaving 2025. The first piece is quoted
    // to keep its leading space, which the field shows and the request drops.
    start.game->play(
        "tap MainUI/giftBtn\n"
        "type \" GIFT-\"\n"
        "type 礼包-20255\n"
        "key Backspace\n"
        "frames 1\n");
    EXPECT_EQ(play_test::textAt(*start.game, "MainUI/giftDialog/codeText"), " GIFT-礼包-2025");
    start.game->play("key Return\nframes 2\n");
    ASSERT_EQ(server.giftRequestBodies().size(), 1u);
    EXPECT_EQ(field(server.giftRequestBodies()[0], "key"), "GIFT-礼包-2025");
    EXPECT_EQ(start.toast(), "兑换成功");
    EXPECT_EQ(start.game->find("MainUI/giftDialog"), nullptr) << "the dialog closes on Enter";
    EXPECT_NE(start.game->find("MainUI/giftReward"), nullptr);
    EXPECT_EQ(start.now()["settings"]["GiftCodeReward"], 1);

    // A rejected code grants nothing more and takes nothing away.
    start.game->play("tap MainUI/giftBtn\ntype WRONG\ntap MainUI/giftDialog/redeemBtn\nframes 2\n");
    EXPECT_EQ(start.toast(), "礼包码不存在或类型错误");

    // The first session has to end before another opens the same folder. The new one gets no
    // gift-code settings and redeems nothing, so the star it shows can come only from what was
    // saved.
    start.game.reset();
    app::Options options;
    options.channel = "None";
    PlaySession again(start.data.path(), options);
    again.play("frames 2\n");
    EXPECT_NE(again.find("MainUI/giftReward"), nullptr);
    EXPECT_EQ(play_test::textAt(again, "MainUI/giftReward"), "Golden star: a gift code was redeemed");
}

TEST(GiftCodes, TheDialogDropsControlCharactersAndStopsAtItsLength) {
    LoopbackStoreServer server("", "");
    GiftStart start(server);
    start.game->play("tap MainUI/giftBtn\n");
    // Queued as one input event because a script ends its commands at a newline, and this text
    // contains one.
    start.game->engine().service<engine::input::InputState>().queue(
        engine::input::InputEvent::textInput(std::string("A\x01\x1b\x7f\nB") + std::string(100, 'C')));
    start.game->play("frames 1\n");
    // The four control characters go, and the text stops at 64: A, B and 62 of the 100 Cs. The
    // newline does not submit the dialog either, as the empty request list below shows.
    EXPECT_EQ(start.game->engine().findFirstActive<game::ui::GiftCodePanel>()->Code(),
              "AB" + std::string(62, 'C'));
    EXPECT_EQ(play_test::textAt(*start.game, "MainUI/giftDialog/codeText"), "AB" + std::string(62, 'C'))
        << "the field holds what the dialog kept";
    start.game->play("tap MainUI/giftDialog/closeBtn\nframes 1\n");
    EXPECT_EQ(start.game->find("MainUI/giftDialog"), nullptr);
    EXPECT_TRUE(server.giftRequestBodies().empty());
}

}  // namespace
