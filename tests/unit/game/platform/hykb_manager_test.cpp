/*
 * Checks how HYKBManager makes, stores and reads back a device id, derives its time stamp, looks
 * up store ids and opens store pages. The fixture gives each test a data folder, a settable clock,
 * a log capture and one manager already past its first frame. A test puts the clock, the id file
 * or the configuration into a chosen state, calls the manager, then compares the answer with the
 * log and the files on disk. Store pages are checked through the recorded opener on the desktop,
 * and through a recording native bridge once a test installs one that reports Android.
 */
#include "src/platform/hykb_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/resources/config_store.h"
#include "src/core/main.h"
#include "src/platform/store_bridge_service.h"
#include "unit/game/support/game_test_support.h"

namespace {

namespace fs = std::filesystem;
using game::platform::HYKBManager;

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A wall clock to the microsecond, on a zone the test names.
class ExactClock : public engine::device::WallClock {
public:
    Instant now() const override { return now_; }
    // The instant is ignored, so one offset holds for all times until the next set().
    std::chrono::seconds utcOffsetAt(Instant) const override { return offset_; }
    // `unixMicros` since the epoch in UTC.
    void set(std::int64_t unixMicros, std::chrono::seconds offset) {
        now_ = Instant(std::chrono::microseconds(unixMicros));
        offset_ = offset;
    }

private:
    Instant now_{};
    std::chrono::seconds offset_{0};
};

// The constructor body runs after the members are built, so clock_ already exists when the device
// takes it. The time is set before the manager is created, so its first frame runs on the test's
// clock.
class HYKBManagerTest : public ::testing::Test {
protected:
    HYKBManagerTest() {
        t_.useProjectResources();
        t_.device().setClock(clock_);
        clock_->set(1'704'067'200'000'000, std::chrono::hours(8));  // 2024-01-01 08:00 at UTC+8
        manager_ = t_.engine.activeScene().createObject("HYKBManager")->addComponent<HYKBManager>();
        manager_->SkipIntro();
        t_.engine.step();
    }
    fs::path folder() const { return t_.data.path() / "external" / "ravogame"; }
    fs::path file() const { return folder() / "ravo.txt"; }
    void put(const std::string& content) { t_.data.write("external/ravogame/ravo.txt", content); }
    // Entries come in no fixed order, and a folder that does not exist makes the iterator throw,
    // so the id file must have been written first.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(folder()))
            out.push_back(entry.path().filename().string());
        return out;
    }

    game_test::GameTestEngine t_;
    std::shared_ptr<ExactClock> clock_ = std::make_shared<ExactClock>();
    HYKBManager* manager_ = nullptr;
    engine::log::Capture log_;
};

TEST_F(HYKBManagerTest, TheDeviceIdFileSitsUnderExternalStorage) {
    EXPECT_EQ(manager_->fileDir, folder().string());
    EXPECT_EQ(manager_->txtDir, file().string());
}

TEST_F(HYKBManagerTest, AFreshDeviceWritesTheLocalMillisecondsAsTheId) {
    // 1704067200.123999 s plus 28800 s of offset is 1704096000.123999 s; dropping the last 999
    // microseconds leaves 1704096000123 ms.
    clock_->set(1'704'067'200'123'999, std::chrono::hours(8));
    const std::string id = manager_->GetDeveiceId(true);
    EXPECT_EQ(id, "1704096000123");  // the local dial read as UTC, toward zero
    EXPECT_EQ(readAll(file()), "utid:1704096000123");
    EXPECT_EQ(names(), (std::vector<std::string>{"ravo.txt"}));
    EXPECT_TRUE(log_.contains("开始写入时间戳utid：utid:1704096000123"));
    EXPECT_TRUE(log_.contains("完成写入时间戳utid：utid:1704096000123"));
    EXPECT_TRUE(log_.contains("android_id : 1704096000123"));
    // Read back on the next start.
    clock_->set(1'800'000'000'000'000, std::chrono::hours(8));
    // An id made from the new clock would be 1800028800000, so getting the old one shows that the
    // clock was not used again.
    EXPECT_EQ(manager_->GetDeveiceId(true), "1704096000123");
}

TEST_F(HYKBManagerTest, AnExistingFileIsReadByTheUtidRule) {
    const std::pair<const char*, const char*> cases[] = {{"x\nutid:42", "42"}, {"utid:utid:7", "7"}};
    for (const auto& [content, id] : cases) {
        put(content);
        // Emptied so that an id left by the previous case cannot pass for one read from this file.
        manager_->uniqueId.clear();
        EXPECT_EQ(manager_->GetDeveiceId(true), id) << content;
        EXPECT_EQ(readAll(file()), content) << "a read never rewrites the file";
    }
    EXPECT_TRUE(log_.contains("读取关卡数据"));
    EXPECT_TRUE(log_.contains("读取的第0条数据为：x"));
    EXPECT_TRUE(log_.contains("读取的第1条数据为：utid:42"));
}

// Three states count as a failed read: a folder under the file's name, an empty file, and 10485760
// bytes of the digit 7. In each the id stays empty, with no new one made from the clock.
TEST_F(HYKBManagerTest, AnUnreadableFileLeavesTheIdAsItWas) {
    const auto folderInstead = [&] { fs::create_directories(file()); };
    const auto empty = [&] { put(""); };
    const auto tenMegabytes = [&] { put(std::string(10 * 1024 * 1024, '7')); };
    for (const auto& make : {std::function<void()>(folderInstead), std::function<void()>(empty),
                             std::function<void()>(tenMegabytes)}) {
        std::error_code ec;
        // The previous round may have left a folder here, which put() could not write over, so the
        // path is cleared first.
        fs::remove_all(file(), ec);
        make();
        // Cleared so that a failure logged in an earlier round cannot satisfy this one.
        log_.clear();
        manager_->uniqueId.clear();
        EXPECT_EQ(manager_->GetDeveiceId(true), "");
        EXPECT_TRUE(log_.contains("读取失败"));
        EXPECT_TRUE(fs::exists(file())) << "left as it was";
    }
}

TEST_F(HYKBManagerTest, AnUnwritableFolderKeepsTheIdInMemoryAndTouchesNothing) {
    // Only the parent is created, which leaves the name ravogame free for a plain file. No folder
    // can then be made there, and ravo.txt has nowhere to go.
    fs::create_directories(folder().parent_path());
    t_.data.write("external/ravogame", "a file where the folder should be");
    const std::string id = manager_->GetDeveiceId(true);
    EXPECT_EQ(id, "1704096000000");
    EXPECT_FALSE(log_.errors().empty());
    EXPECT_EQ(readAll(folder()), "a file where the folder should be");
}

TEST_F(HYKBManagerTest, WithoutPermissionTheIdIsFreshAndNotStored) {
    // The argument says whether storage may be used. The id still comes from the clock: 1704067200
    // s plus 28800 s, in milliseconds.
    EXPECT_EQ(manager_->GetDeveiceId(false), "1704096000000");
    EXPECT_TRUE(log_.contains("当前毫秒时间戳：1704096000000"));
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(HYKBManagerTest, TheTimeStampIsLocalSecondsSinceEightOClockRoundedHalfToEven) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {1'704'067'200'500'000, "1704067200"},  // a tie, to the even second
        {1'704'067'201'500'000, "1704067202"},
        {1'704'067'200'500'001, "1704067201"},
        {1'704'067'200'499'999, "1704067200"},
    };
    for (const auto& [micros, stamp] : cases) {
        clock_->set(micros, std::chrono::hours(8));
        EXPECT_EQ(manager_->GetTimeSpan(), stamp);
    }
    // The stamp is UTC seconds plus the offset minus 28800, so at UTC+8 the two cancel. With
    // offset 0, 1704067200 becomes 1704038400.
    clock_->set(1'704'067'200'000'000, std::chrono::hours(0));  // UTC: eight hours less
    EXPECT_EQ(manager_->GetTimeSpan(), "1704038400");
}

TEST_F(HYKBManagerTest, StoreTablesComeFromConfigurationAndUnknownRowsAreEmpty) {
    EXPECT_EQ(manager_->GetHYKBGameId(game::core::EGameType::QuickFingers), "");
    t_.engine.service<engine::resources::ConfigStore>().setOverride("gameIds.QuickFingers", "12345");
    // The same lookup was empty a moment ago, so the override is seen by a manager that is already
    // running.
    EXPECT_EQ(manager_->GetHYKBGameId(game::core::EGameType::QuickFingers), "12345");
    EXPECT_EQ(manager_->GetHYKBGameId(game::core::EGameType::None), "");
    EXPECT_EQ(manager_->GetHYKBGameUrl(game::core::EGameType::QuickFingers), "");
    EXPECT_EQ(t_.engine.service<game::platform::StoreBridgeService>().bridge().GetHYKBGameId(
                  game::core::EGameType::QuickFingers),
              "12345");
}

TEST_F(HYKBManagerTest, OnTheDesktopTheStoreAppIsTheStoresWebPage) {
    manager_->OpenOnHYKBApp("777");
    // An empty id is not refused: the page is still opened, with nothing before the extension.
    manager_->OpenOnHYKBApp("");
    EXPECT_EQ(t_.opener->opened,
              (std::vector<std::string>{"https://www.3839.com/a/777.htm", "https://www.3839.com/a/.htm"}));
}

// The phone's side: every static call it was asked for.
class RecordingAndroidBridge : public engine::device::NativeBridge {
public:
    bool isAndroid() const override { return true; }
    std::optional<std::string> callStatic(std::string_view className, std::string_view methodName,
                                          const std::vector<std::string>& args) override {
        // Only the first argument is kept, so a call without arguments looks the same as one with
        // an empty string.
        calls.push_back(std::string(className) + "." + std::string(methodName) + "(" +
                        (args.empty() ? std::string() : args[0]) + ")");
        return std::nullopt;
    }
    std::vector<std::string> calls;
};

TEST_F(HYKBManagerTest, OnAndroidTheStoreAppOpensThroughTheApplicationsOwnClass) {
    game::core::Main::Instance()->identifier = "com.example.quick";
    auto bridge = std::make_shared<RecordingAndroidBridge>();
    t_.engine.service<engine::device::Device>().setNativeBridge(bridge);
    manager_->OpenOnHYKBApp("777");
    // The class name is the application identifier with .App added, so the identifier has to be
    // set before the call.
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"com.example.quick.App.OpenOnHYKB(777)"}));
    EXPECT_TRUE(log_.contains("call OpenOnHYKB"));
    EXPECT_TRUE(t_.opener->opened.empty());
}

TEST_F(HYKBManagerTest, Md5StrIsAlwaysThirtyTwoLowerCaseHexDigits) {
    // Each of the 16 digest bytes takes two digits, leading zero included: the second byte here is
    // written 01.
    EXPECT_EQ(HYKBManager::MD5Str("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HYKBManager::MD5Str("中文").size(), 32u);
}

}  // namespace
