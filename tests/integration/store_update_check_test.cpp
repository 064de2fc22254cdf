// The store checks at start-up against the loopback store server: the update check's request, its
// decision table, every kind of bad answer, no network, no endpoint, and the channels that never check.
#include <gtest/gtest.h>

#include <regex>

#include "engine/device/device.h"
#include "integration/play_session.h"
#include "src/core/main.h"
#include "src/foundation/event_manager.h"
#include "tools/store-server/loopback_store_server.h"

namespace {

using play_test::DataFolder;
using play_test::PlaySession;
using store_server::LoopbackStoreServer;
using store_server::Mode;
using store_server::VersionRecord;

// The server gets this salt in its constructor and the game gets it through the config, so a token
// checks out only when both sides hold the same one. A later test also searches the log for it, so
// it has to be text that would not turn up there by chance.
constexpr const char* kSalt = "S4ltS4ltS4ltS4lt";
constexpr const char* kPattern = "{0}&{1}&{2}";
// The OK and Cancel paths below lie under this root. If the panel is moved in the scene, all three
// have to change together.
constexpr const char* kDialog = "HYKBManager/uiRoot/KBUpdatePanel/uiRoot";
constexpr const char* kOk = "HYKBManager/uiRoot/KBUpdatePanel/uiRoot/dialog/buttons/okBtn";
constexpr const char* kCancel = "HYKBManager/uiRoot/KBUpdatePanel/uiRoot/dialog/buttons/cancelBtn";

// Stands in for the device's link opener. It keeps the addresses in call order with repeats, so
// two visits to one page count as two entries.
class RecordingOpener : public engine::device::LinkOpener {
public:
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// One start of the game pointed at the loopback server, as `--config` does.
class StoreStart {
public:
    // Everything that happens in the session's first frame is over before the link opener, the
    // version number and the event handler are in place. Tests may still change the version after
    // construction, since the answer is read a frame later.
    explicit StoreStart(LoopbackStoreServer* server,
                        std::vector<std::pair<std::string, std::string>> extra = {},
                        std::optional<std::string> channel = std::nullopt, bool offline = false) {
        app::Options options;
        // Snapshots are expected to carry the overlay, dialog and log entries read further down.
        options.debug = true;
        // The authored channel outlives a session in this process: every start names its own.
        options.channel = channel.value_or("None");
        options.offline = offline;
        // A null server leaves the address unset, which is how the test without an endpoint gets
        // its start.
        if (server) options.config.emplace_back("checkUpdateUrl", server->url());
        options.config.emplace_back("salt", kSalt);
        options.config.emplace_back("signPattern", kPattern);
        options.config.emplace_back("gameIds.QuickFingers", "12345");
        // Extra entries go in after the common ones, and `extra` is the constructor's own copy, so
        // moving from it leaves the caller's list alone.
        for (auto& entry : extra) options.config.push_back(std::move(entry));
        game = std::make_unique<PlaySession>(data.path(), options);
        opener = std::make_shared<RecordingOpener>();
        game->engine().service<engine::device::Device>().setLinkOpener(opener);
        // As the product authors them. The first frame sent the request; its answer is read at the
        // start of the next.
        if (auto* main = game::core::Main::Instance()) {
            // The last part of the served version is compared with this number: "1.0.12" gives 12,
            // which is above 11, so an update is due.
            main->curVersion = 11;
            main->gameType = game::core::EGameType::QuickFingers;
        }
        // Counts only the events raised from here on. One raised in the first frame is missed, so
        // `finished` stays 0 even though the player went in. The handler holds `this`, so the
        // object must stay where it was built.
        game::foundation::RavoEvent::EventManager::Instance()->Register(
            "HYKB_LogicFinish",
            game::foundation::RavoEvent::EventManager::EventHandler(
                [this](const std::any&, const game::foundation::RavoEvent::Event&) { ++finished; }));
    }
    // A snapshot now; its log lines join those of earlier ones.
    nlohmann::json now() {
        nlohmann::json snapshot = game->now();
        for (const auto& line : snapshot["log"]) lines.push_back(line.get<std::string>());
        return snapshot;
    }
    // The lines logged from the start to now.
    std::vector<std::string> log() {
        // Called for its side effect: the snapshot adds the newest lines to `lines` before they
        // are returned.
        now();
        return lines;
    }
    // Compares whole lines, not parts of them. "解析失败" is therefore not found in "result 解析失败", and
    // a trailing space in an expected line counts.
    bool logged(const std::string& line) {
        const auto all = log();
        return std::find(all.begin(), all.end(), line) != all.end();
    }
    // Like every question put through now(), this takes a fresh snapshot, but the log lines that
    // come with it are kept in `lines` and are not lost to a later logged().
    bool overlayUp() { return now()["storeOverlay"].get<bool>(); }
    bool dialogUp() { return now()["updateDialog"].get<bool>(); }
    // Works through the scene lookup and not the snapshot. It says nothing about the dialog
    // itself, so the decision test asks only when a dialog is expected.
    bool cancelShown() { return game->find(kCancel) != nullptr; }
    std::string dialogText() { return play_test::textAt(*game, std::string(kDialog) + "/dialog/tipText"); }

    // Declared before the session because members are destroyed in reverse order: the folder has
    // to outlast the game that uses it.
    DataFolder data;
    std::unique_ptr<PlaySession> game;
    std::shared_ptr<RecordingOpener> opener;
    std::vector<std::string> lines;
    // Number of HYKB_LogicFinish events since the handler was registered; 1 means the player was
    // let in exactly once.
    int finished = 0;
};

// One row: what the server answers, the version the game believes it has, and the outcome. The
// record's four strings are the code, the update kind, the dialog text and the newest version.
struct DecisionCase {
    const char* name;
    VersionRecord record;
    int curVersion;
    bool dialog;
    bool cancel;  // when the dialog is up
    // An empty string means that the row expects no particular comparison line.
    const char* line;
};

class UpdateDecision : public ::testing::TestWithParam<DecisionCase> {};

// Runs one start for each row. The dialog and the overlay must agree, and the finish event is
// their opposite: it is held back while the dialog is up and raised once when there is none.
TEST_P(UpdateDecision, FollowsTheDecisionTable) {
    const DecisionCase& c = GetParam();
    LoopbackStoreServer server(kSalt, kPattern);
    server.setRecord(c.record);
    StoreStart start(&server);
    // Replaces the 11 set by StoreStart. It has to come before play(), because the answer is read
    // and compared during those frames.
    game::core::Main::Instance()->curVersion = c.curVersion;
    start.game->play("frames 2\n");
    EXPECT_EQ(start.dialogUp(), c.dialog);
    EXPECT_EQ(start.overlayUp(), c.dialog);
    EXPECT_EQ(start.finished, c.dialog ? 0 : 1);
    if (c.dialog) {
        EXPECT_EQ(start.cancelShown(), c.cancel);
    }
    // Tests the first character, so rows with an empty line skip the check.
    if (*c.line) {
        EXPECT_TRUE(start.logged(c.line)) << c.line;
    }
    // Expected for every row, also where the code or the update kind ends the decision before
    // versions are compared.
    EXPECT_TRUE(start.logged("解析成功 : " + c.record.code));
}

// With code "100" and kind "1" or "2", the part after the last dot decides: 12 against 11 shows
// the dialog, 12 against 12 does not. "beta" counts as 0 and is not above 0, while "12" without a
// dot is used whole. Code "101" and kind "-1" let the player in although 99 is above 11. Row names
// become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    StoreChecks, UpdateDecision,
    ::testing::Values(
        DecisionCase{"OtherCodeContinues", {"101", "1", "", "1.0.99"}, 11, false, false, ""},
        DecisionCase{"NoUpdateWantedContinues", {"100", "-1", "", "1.0.99"}, 11, false, false, ""},
        DecisionCase{
            "ForcedNewerHidesCancel", {"100", "1", "", "1.0.12"}, 11, true, false, "版本比较低，需要弹窗"},
        DecisionCase{"ForcedEqualContinues",
                     {"100", "1", "", "1.0.12"},
                     12,
                     false,
                     false,
                     "当前版本比较高,不需要弹窗"},
        DecisionCase{
            "OptionalNewerShowsCancel", {"100", "2", "", "1.0.12"}, 11, true, true, "版本比较低，需要弹窗"},
        DecisionCase{"OtherValueKeepsTheTemplatesCancel", {"100", "3", "", "1.0.12"}, 11, true, true, ""},
        DecisionCase{
            "BetaReadsAsZero", {"100", "1", "", "1.0.beta"}, 0, false, false, "当前版本比较高,不需要弹窗"},
        DecisionCase{"VersionWithoutADot", {"100", "1", "", "12"}, 11, true, false, "版本比较低，需要弹窗"}),
    [](const auto& row) { return std::string(row.param.name); });

// Pins the request as sent, since the server's check covers the token but a changed field order
// would show only here.
TEST(StoreChecks, TheRequestCarriesItsFieldsInOrderWithAValidToken) {
    LoopbackStoreServer server(kSalt, kPattern);
    server.setRecord({"100", "1", "", "1.0.12"});
    StoreStart start(&server);
    start.game->play("frames 2\n");
    // Has to stop the test on failure, because the next line reads element 0.
    ASSERT_EQ(server.requestBodies().size(), 1u);
    const std::string body = server.requestBodies()[0];
    // regex_match must cover the whole body, so an added, missing or reordered field fails. 12345
    // is the configured game id, and the token must be 32 lowercase hex digits.
    EXPECT_TRUE(
        std::regex_match(body, std::regex("gameid=12345&ac=readgameversion&ts=[0-9]+&token=[0-9a-f]{32}")))
        << body;
    // The server answers the record only to a token it could check: the dialog is there.
    EXPECT_TRUE(start.dialogUp());
    // Reads the whole log from the start of the session, so the salt may not appear in any line on
    // the way to the dialog either.
    for (const auto& line : start.log())
        EXPECT_EQ(line.find(kSalt), std::string::npos) << "secret logged: " << line;
}

// The game signs with kSalt while the server checks with another salt. The refusal arrives as code
// 403 without a usable result, which gives two log lines and lets the player in, not a dialog.
TEST(StoreChecks, AWrongSaltGetsNoVersionAndThePlayerGoesIn) {
    LoopbackStoreServer server("AnotherSalt00000", kPattern);
    StoreStart start(&server);
    start.game->play("frames 2\n");
    EXPECT_TRUE(start.logged("解析成功 : 403"));
    EXPECT_TRUE(start.logged("result 解析失败"));
    EXPECT_FALSE(start.overlayUp());
    EXPECT_EQ(start.finished, 1);
}

TEST(StoreChecks, TheDialogShowsTheServiceTextOrTheDefault) {
    {
        // The inner scope ends the first session and its server before the second start, so the
        // second dialog cannot show text left over from the first.
        LoopbackStoreServer server(kSalt, kPattern);
        server.setRecord({"100", "1", "Please update now", "1.0.12"});
        StoreStart start(&server);
        start.game->play("frames 2\n");
        EXPECT_EQ(start.dialogText(), "Please update now");
    }
    LoopbackStoreServer server(kSalt, kPattern);
    // An empty text field makes the dialog fall back to its default wording.
    server.setRecord({"100", "1", "", "1.0.12"});
    StoreStart start(&server);
    start.game->play("frames 2\n");
    EXPECT_EQ(start.dialogText(), "A new version is out. Please update through the official HYKB app.");
}

// The second tap can only land if the dialog survived the first one, and the 30 frames after it
// would reveal a delayed close.
TEST(StoreChecks, OkOpensTheStorePageEveryTimeAndAForcedDialogStays) {
    LoopbackStoreServer server(kSalt, kPattern);
    server.setRecord({"100", "1", "", "1.0.12"});
    StoreStart start(&server);
    start.game->play(std::string("frames 2\ntap ") + kOk + "\nframes 2\ntap " + kOk + "\nframes 30\n");
    // Two equal entries show that each tap opens the page again. The address carries the game id
    // 12345 from the config.
    EXPECT_EQ(start.opener->opened, (std::vector<std::string>{"https://www.3839.com/a/12345.htm",
                                                              "https://www.3839.com/a/12345.htm"}));
    EXPECT_TRUE(start.dialogUp());
    EXPECT_TRUE(start.overlayUp());
    EXPECT_EQ(start.finished, 0);
    // Nothing of the main menu can be reached behind it.
    start.game->run("tap MainUI/playBtn\nframes 5\n");
    // The outcome of the tap itself is not checked here, only that five frames later the game has
    // not left the main menu.
    EXPECT_EQ(start.now()["gameState"], "MainUI");
}

// One frame after the tap both the overlay and the dialog are gone and the event has been raised
// once. The play button then has to lead to the level screen within the limit of 10, which shows
// that nothing still covers the menu.
TEST(StoreChecks, CancelOfAnOptionalUpdateLetsThePlayerIn) {
    LoopbackStoreServer server(kSalt, kPattern);
    server.setRecord({"100", "2", "", "1.0.12"});
    StoreStart start(&server);
    start.game->play(std::string("frames 2\ntap ") + kCancel + "\nframes 1\n");
    EXPECT_FALSE(start.overlayUp());
    EXPECT_FALSE(start.dialogUp());
    EXPECT_EQ(start.finished, 1);
    start.game->play("tap MainUI/playBtn\nuntil-state LevelUI 10\n");
}

// One kind of unusable answer and the line it must leave. `body` is filled only in rows with
// Mode::Raw; the other modes leave it empty.
struct BadAnswer {
    const char* name;
    Mode mode;
    const char* body;
    const char* line;  // logged after the three lines of the exchange
};

class StoreBadAnswer : public ::testing::TestWithParam<BadAnswer> {};

// Whatever comes back, the result is the same: one log line that names the case, no dialog and a
// single finish event.
TEST_P(StoreBadAnswer, IsLoggedAndThePlayerGoesIn) {
    const BadAnswer& c = GetParam();
    LoopbackStoreServer server(kSalt, kPattern);
    server.setMode(c.mode);
    server.setRawBody(c.body);
    // The 400 ms deadline applies to every row, but it is the NeverAnswers row that depends on it
    // and finds the number in its expected line.
    StoreStart start(&server, {{"httpDeadlineMs", "400"}});
    start.game->play("frames 2\n");
    EXPECT_TRUE(start.logged(c.line)) << c.line;
    EXPECT_FALSE(start.overlayUp());
    EXPECT_FALSE(start.dialogUp());
    EXPECT_EQ(start.finished, 1);
}

// In WrongTypes the code is the number 100 and not a string, so it is read as empty and the
// expected line ends right after "解析成功 : ". NoResult has a good code and fails one step later,
// hence its "result" line. The oversized answer is stopped at the cap of 1048576 bytes, which is
// 1024 times 1024.
INSTANTIATE_TEST_SUITE_P(
    StoreChecks, StoreBadAnswer,
    ::testing::Values(BadAnswer{"Garbage", Mode::Garbage, "", "解析失败"},
                      BadAnswer{"HtmlErrorPage", Mode::HttpError, "", "解析失败"},
                      BadAnswer{"JsonArray", Mode::Raw, "[{\"code\":\"100\"}]", "解析失败"},
                      BadAnswer{"WrongTypes", Mode::Raw, "{\"code\":100,\"result\":{\"force_update\":1}}",
                                "解析成功 : "},
                      BadAnswer{"NoResult", Mode::Raw, "{\"code\":\"100\"}", "result 解析失败"},
                      BadAnswer{"EmptyBody", Mode::Raw, "", "解析失败"},
                      BadAnswer{"HundredMegabytes", Mode::Huge, "",
                                "the answer is longer than the body cap of 1048576 bytes"},
                      BadAnswer{"ConnectionClosed", Mode::Reset, "", "解析失败"},
                      BadAnswer{"NeverAnswers", Mode::Never, "", "no answer within the deadline of 400 ms"}),
    [](const auto& row) { return std::string(row.param.name); });

// Checks neighbouring lines and not mere presence: the error, the bare status, the page body and
// then the parse failure must follow each other directly.
TEST(StoreChecks, AnHttpErrorLogsItsStatusAndBodyInOrder) {
    LoopbackStoreServer server(kSalt, kPattern);
    server.setMode(Mode::HttpError);
    StoreStart start(&server);
    start.game->play("frames 2\n");
    // Kept in a local copy because the iterators below point into it; each call of log() returns a
    // new vector.
    const auto lines = start.log();
    const auto at = std::find(lines.begin(), lines.end(), "HTTP error 500");
    ASSERT_NE(at, lines.end());
    // From the found line to the end there must be at least four lines, or the reads at offsets 1
    // to 3 would run past the end.
    ASSERT_GE(lines.end() - at, 4);
    EXPECT_EQ(*(at + 1), "500");
    EXPECT_NE((at + 2)->find("500 Internal Server Error"), std::string::npos);
    EXPECT_EQ(*(at + 3), "解析失败");
}

TEST(StoreChecks, AStalledServerLetsThePlayerInAtTheDeadline) {
    LoopbackStoreServer server(kSalt, kPattern);
    server.setMode(Mode::Never);
    StoreStart start(&server, {{"httpDeadlineMs", "300"}});
    // The clock starts after construction, so only the two played frames are timed. The bound of 5
    // s is loose beside the 300 ms deadline and catches a hang, not a small delay.
    const auto before = std::chrono::steady_clock::now();
    start.game->play("frames 2\n");
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_FALSE(start.overlayUp());
    start.game->play("tap MainUI/playBtn\nuntil-state LevelUI 10\n");
}

// The choice falls in the first frame, inside the constructor, so the log line is already there
// before the test plays a frame of its own.
TEST(StoreChecks, WithoutANetworkThePlayerGoesInAtOnce) {
    LoopbackStoreServer server(kSalt, kPattern);
    StoreStart start(&server, {}, std::nullopt, true);
    EXPECT_TRUE(start.logged("当前设备无网络，直接进游戏"));
    EXPECT_FALSE(start.overlayUp());
    EXPECT_EQ(start.finished, 0) << "the event was raised in the first frame, before the test listened";
    // Two more frames give a late request the chance to show up before the server is asked.
    start.game->play("frames 2\n");
    EXPECT_TRUE(server.requestBodies().empty());
}

// The null server leaves checkUpdateUrl out of the config; salt, pattern and game id are still
// set, so the missing address alone decides.
TEST(StoreChecks, WithoutAnEndpointThePlayerGoesInAtOnce) {
    StoreStart start(nullptr);
    EXPECT_TRUE(start.logged("no update-check endpoint is configured: straight into the game"));
    EXPECT_FALSE(start.overlayUp());
}

// Each channel gets its own server and session. Three more frames must bring no request, no
// overlay and no finish event after the handler was registered.
TEST(StoreChecks, GooglePlayAndAppleStoreNeverCheck) {
    for (const char* channel : {"GooglePlay", "AppleStore"}) {
        LoopbackStoreServer server(kSalt, kPattern);
        StoreStart start(&server, {}, std::string(channel));
        start.game->play("frames 3\n");
        EXPECT_TRUE(server.requestBodies().empty()) << channel;
        EXPECT_FALSE(start.overlayUp()) << channel;
        EXPECT_EQ(start.finished, 0) << channel;
        // A search for part of a line, unlike logged(), so it rules out both the success and the
        // failure message of the parser.
        for (const auto& line : start.log()) EXPECT_EQ(line.find("解析"), std::string::npos) << line;
    }
}

}  // namespace
