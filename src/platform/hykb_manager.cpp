/*
 * Carries the game from the intro into the main scene, runs the store's update check there and
 * serves gift codes and store pages. Both web requests take the same path: build a signed form
 * from configuration, suspend until the answer is in, log it and parse it. The update check ends
 * in HideUIRoot, which raises the finish event, or in the update dialog. The device id helpers
 * share uniqueId, fileDir and txtDir, and InitTextFileDir must set the paths before InitTxtFile
 * uses them.
 */
#include "src/platform/hykb_manager.h"

#include <fmt/format.h>

#include "engine/core/component_types.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/device/network_reachability.h"
#include "engine/device/toasts.h"
#include "engine/log/log.h"
#include "engine/net/http_client.h"
#include "engine/resources/config_store.h"
#include "engine/storage/small_file.h"
#include "engine/storage/storage_service.h"
#include "src/core/enum_name.h"
#include "src/core/main.h"
#include "src/foundation/date_time.h"
#include "src/foundation/event_manager.h"
#include "src/foundation/text_format.h"
#include "src/foundation/util.h"
#include "src/platform/activity_key_data.h"
#include "src/platform/ravo_txt.h"
#include "src/platform/store_bridge_service.h"

namespace game::platform {
namespace {

// A device id file is one short line; anything longer is not one of ours.
constexpr std::size_t kRavoTxtMaxBytes = 64 * 1024;
constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kEightHoursMicros = 8LL * 3600 * kMicrosPerSecond;

// Lets the rest of the game reach the store through the manager once it exists.
class ManagerStoreBridge : public StoreBridge {
public:
    // The manager is looked up on each call instead of being held, so the bridge may outlive it:
    // the id then reads as empty text and opening a page does nothing.
    std::string GetHYKBGameId(core::EGameType _gameType) override {
        HYKBManager* manager = HYKBManager::Instance();
        return manager ? manager->GetHYKBGameId(_gameType) : std::string();
    }
    void OpenOnHYKBApp(const std::string& gameId) override {
        if (HYKBManager* manager = HYKBManager::Instance()) manager->OpenOnHYKBApp(gameId);
    }
};

}  // namespace

void HYKBManager::onCreated() {
    // The engine has no usage analytics or performance reporting of its own to switch off.
    sceneObject().surviveSceneLoads();
    // Comes before the bridge is registered, because the bridge finds the manager through
    // Instance().
    SetInstance(this);
    engine()->service<StoreBridgeService>().setBridge(std::make_shared<ManagerStoreBridge>());
    // An endpoint that is not configured reads as empty text, which Init and UseActivityKey take
    // as the sign to send nothing.
    checkUpdateUrl = ConfigText("checkUpdateUrl");
    activityKeyUrl = ConfigText("activityKeyUrl");
    engine::log::plain("start main");
}

void HYKBManager::beforeFirstFrame() {
    if (!introSkipped_) {
        engine::log::plain("-----------开始异步加载场景: " + SinceStart());
        // The load must start before the video: with no player, or a clip that will not play,
        // PlayVideo calls OnVideoEnd at once, and that needs gameScene to be set.
        LoadMainScene();
        engine::log::plain("-----------开始播放视频: " + SinceStart());
        PlayVideo();
    }
    InitTextFileDir();
}

std::string HYKBManager::SinceStart() const {
    // The cast to float shortens the logged text, as fmt prints the fewest digits that still
    // identify the value.
    return fmt::format("{}", static_cast<float>(engine()->clock().timeSinceStart()));
}

void HYKBManager::LoadMainScene() {
    gameScene = engine()->loadSceneInBackground(mainScene);
    // Holds the loaded scene back until OnVideoEnd allows it in.
    gameScene->setAllowActivation(false);
    // A main scene file that cannot be read stops the game before it starts (see setUpGame).
}

void HYKBManager::SubscribeToVideoEnd(game::ui::VideoPlayer& player) {
    // PlayVideo and PlayMovie use the same player. With two listeners, the end of one movie would
    // run OnVideoEnd twice: the first call would clear playingMovie_ and the second would go on to
    // the scene switch.
    if (videoEndSubscribed_) return;
    videoEndSubscribed_ = true;
    // A Ref instead of a bare pointer, since the player may still signal after the manager is
    // gone.
    engine::core::Ref<HYKBManager> self(this);
    player.loopPointReached().addListener([self] {
        if (HYKBManager* manager = self.get()) manager->OnVideoEnd();
    });
}

void HYKBManager::PlayVideo() {
    game::ui::VideoPlayer* player = videoPlayer.get();
    // No player counts as a video that has ended, so the main scene is still let in.
    if (!player) {
        OnVideoEnd();
        return;
    }
    player->sceneObject().setActive(true);
    SubscribeToVideoEnd(*player);
    // A clip that cannot be played ends at once, so the player is never left on the intro.
    if (!player->Play()) OnVideoEnd();
}

void HYKBManager::OnVideoEnd() {
    // The end of a PlayMovie clip hides the player and stops here, so it cannot release the main
    // scene. Clearing the flag makes the next end count as the intro's again.
    if (playingMovie_) {
        playingMovie_ = false;
        if (videoPlayer) videoPlayer->sceneObject().setActive(false);
        engine::log::plain("视频播放结束");
        return;
    }
    if (bgImage) bgImage->setColour({1, 1, 1, 1});
    engine::log::plain("-----------切场景: " + SinceStart());
    // Activation is allowed once, however often the video ends. gameScene is null after SkipIntro,
    // when there is no scene to release.
    if (sceneSwitched_ || !gameScene) return;
    sceneSwitched_ = true;
    gameScene->setAllowActivation(true);
}

void HYKBManager::Init() {
    if (videoPlayer) videoPlayer->sceneObject().setActive(false);
    if (!engine()->service<engine::device::NetworkReachabilityService>().reachable()) {
        HideUIRoot();
        engine::log::plain("当前设备无网络，直接进游戏");
        return;
    }
    if (checkUpdateUrl.empty()) {
        // The store's hosts are the product's configuration: a start never waits on a service it was
        // not given.
        HideUIRoot();
        engine::log::plain("no update-check endpoint is configured: straight into the game");
        return;
    }
    // The overlay stays up while the task waits for the answer.
    startTask(CheckUpdateTask());
}

engine::time::Task HYKBManager::CheckUpdateTask() {
    const std::string gameid = GetHYKBGameId(gameType);
    const std::string ts = GetTimeSpan();
    // The pattern can place the game id as {0}, the salt as {1} and the time as {2}. ts is taken
    // once, so the time that is signed is also the time that is sent.
    const std::string signing =
        foundation::FormatText(ConfigText("signPattern"), gameid, ConfigText("salt"), ts);
    auto request = engine()->service<engine::net::HttpClient>().post(
        checkUpdateUrl,
        {{"gameid", gameid}, {"ac", "readgameversion"}, {"ts", ts}, {"token", MD5Str(signing)}});
    co_await engine::time::WaitUntil{std::shared_ptr<const engine::time::Operation>(request)};

    // request lives in the coroutine frame, so this reference stays valid until the task ends.
    const engine::net::HttpResponse& response = request->response();
    engine::log::plain(response.error);
    engine::log::plain(std::to_string(response.status));
    engine::log::plain(response.body);
    // Error and status are logged but decide nothing: a failed request is judged by its body, and
    // one that is not a JSON object lets the player in.
    const std::optional<CheckUpdateData> cud = CheckUpdateData::FromJson(response.body);
    if (!cud) {
        engine::log::plain("解析失败");
        HideUIRoot();
        co_return;
    }
    engine::log::plain("解析成功 : " + cud->code);
    if (!cud->result) {
        engine::log::plain("result 解析失败");
        HideUIRoot();
        co_return;
    }
    CheckUpdate(*cud);
}

void HYKBManager::CheckUpdate(const CheckUpdateData& cud) {
    // The dialog needs code "100", a result, a force_update other than "-1" and an older client.
    // With curVersion 26, "1.0.27" gives 27 and the dialog shows. An unreadable version gives 0,
    // so a curVersion of 0 or more lets the player in.
    if (cud.code == "100" && cud.result && cud.result->force_update != "-1") {
        const int newest = LastVersionPart(cud.result->last_client_version);
        core::Main* app = core::Main::Instance();
        if (app && app->curVersion < newest) {
            engine::log::plain("版本比较低，需要弹窗");
            // The buttons run later, when the manager or Main may be gone, so both are looked up
            // again at that time. Accepting opens the store page and leaves the overlay up;
            // cancelling hides it and raises the finish event.
            engine::core::Ref<HYKBManager> self(this);
            auto ok = [self] {
                HYKBManager* manager = self.get();
                core::Main* main = core::Main::Instance();
                if (manager && main) manager->OpenOnHYKBApp(manager->GetHYKBGameId(main->gameType));
            };
            auto cancel = [self] {
                if (HYKBManager* manager = self.get()) manager->HideUIRoot();
            };
            if (kbUpdatePanel) {
                kbUpdatePanel->Show(cud, ok, cancel);
            } else {
                engine::log::error("HYKBManager: no update dialog in the scene; the player goes in");
                HideUIRoot();
            }
            return;
        }
        engine::log::plain("当前版本比较高,不需要弹窗");
    }
    HideUIRoot();
}

void HYKBManager::UseActivityKey(const std::string& activityKey, bool havePermission,
                                 std::function<void()> successCallBack) {
    // Stored before the endpoint test, so the previous callback is dropped even when nothing is
    // sent.
    useActivityKeySuccessCallBack = std::move(successCallBack);
    if (activityKeyUrl.empty()) {
        // As with the update check: no host given, no one asked.
        engine::log::error("no gift-code endpoint is configured: the code is not sent");
        return;
    }
    startTask(UseActivityKeyFinal(activityKey, havePermission));
}

// The code is taken by value because the coroutine may outlive the caller's string.
engine::time::Task HYKBManager::UseActivityKeyFinal(std::string activityKey, bool havePermission) {
    // Sets the file paths before GetDeveiceId may read or create the id file.
    InitTextFileDir();
    const std::string key = TrimActivityKey(activityKey);
    const std::string ts = GetTimeSpan();
    const std::string gid = GetHYKBGameId(gameType);
    const std::string secure = GetHYKBGameSecure(gameType);
    const std::string testDevice = ConfigText("testDeviceId");
    // A configured test id stands in for the real one off Android. GetDeveiceId is then not
    // called, so uniqueId and the id file stay as they were.
    const bool developmentHost = !engine()->service<engine::device::Device>().nativeBridge().isAndroid();
    const std::string device =
        developmentHost && !testDevice.empty() ? testDevice : GetDeveiceId(havePermission);
    // The pattern can place the prefix as {0}, the time as {1} and the trimmed code as {2}. The
    // form must carry the same ts and key that are signed here.
    const std::string signing = foundation::FormatText(ConfigText("activityKeySignPattern"),
                                                       ConfigText("activityKeyPrefix"), ts, key);
    auto request =
        engine()->service<engine::net::HttpClient>().post(activityKeyUrl, {{"ac", "checkkey"},
                                                                           {"ts", ts},
                                                                           {"key", key},
                                                                           {"gid", gid},
                                                                           {"secure", secure},
                                                                           {"device", device},
                                                                           {"token", MD5Str(signing)}});
    co_await engine::time::WaitUntil{std::shared_ptr<const engine::time::Operation>(request)};

    const engine::net::HttpResponse& response = request->response();
    engine::log::plain(response.error);
    engine::log::plain(std::to_string(response.status));
    engine::log::plain(response.body);
    const std::optional<ActivityKeyData> data = ActivityKeyData::FromJson(response.body);
    // An answer that is not a JSON object ends the task with neither callback nor toast.
    if (!data) co_return;
    if (data->code == "100" && useActivityKeySuccessCallBack) useActivityKeySuccessCallBack();
    engine()->service<engine::device::Toasts>().show(GetKeyCodeTip(data->code));
}

void HYKBManager::HideUIRoot() {
    if (uiRoot) uiRoot->setActive(false);
    // Raised even when there is no overlay to hide, so those waiting for the checks can go on.
    foundation::RavoEvent::EventManager::Instance()->PushEvent("HYKB_LogicFinish");
}

// Hides the overlay without raising the finish event, unlike HideUIRoot.
void HYKBManager::HideHYKBUIRoot() {
    if (uiRoot) uiRoot->setActive(false);
}

void HYKBManager::OpenOnHYKBApp(const std::string& gameId) {
    engine::device::NativeBridge& bridge = engine()->service<engine::device::Device>().nativeBridge();
    core::Main* app = core::Main::Instance();
    // An identifier of "com.example.game" gives the class "com.example.game.App".
    const std::string className = foundation::FormatText("{0}.App", app ? app->identifier : std::string());
    if (!bridge.isAndroid()) {
        // No native class to reach: the game's page on the store's web site instead.
        const std::string pattern = ConfigText("webPagePattern");
        if (pattern.empty()) {
            engine::log::error("HYKBManager: no store web-page pattern is configured; nothing opened");
            return;
        }
        engine()->service<engine::device::Device>().openUrl(foundation::FormatText(pattern, gameId));
        return;
    }
    engine::log::plain("call OpenOnHYKB");
    bridge.callStatic(className, "OpenOnHYKB", {gameId});
}

std::string HYKBManager::ConfigText(std::string_view key) {
    return engine()->service<engine::resources::ConfigStore>().textOr(kConfigRecord, key, "");
}

std::string HYKBManager::ProductValue(std::string_view table, core::EGameType _gameType) {
    // The table "gameIds" and the member None make the key "gameIds.None". A product without an
    // entry reads as empty text.
    return ConfigText(std::string(table) + "." + core::enumName(_gameType));
}

std::string HYKBManager::GetHYKBGameId(core::EGameType _gameType) {
    return ProductValue("gameIds", _gameType);
}

std::string HYKBManager::GetHYKBGameUrl(core::EGameType _gameType) {
    return ProductValue("gameUrls", _gameType);
}

std::string HYKBManager::GetHYKBForumUrl(core::EGameType _gameType) {
    return ProductValue("forumUrls", _gameType);
}

std::string HYKBManager::GetHYKBGameSecure(core::EGameType _gameType) {
    return ProductValue("gameSecures", _gameType);
}

std::string HYKBManager::MD5Str(const std::string& input) {
    return foundation::Util::MD5Str(input);
}

long long HYKBManager::NowMilliseconds() {
    const auto& clock = engine()->service<engine::device::Device>().clock();
    // The local dial read as if it were UTC: no time-zone correction, as the store's service expects.
    const std::int64_t micros = foundation::DateTime::Now(clock).sinceEpochOnDial().count();
    return micros / 1000;  // toward zero
}

std::string HYKBManager::GetTimeSpan() {
    const auto& clock = engine()->service<engine::device::Device>().clock();
    // The dial shows local time read as UTC, so taking off eight hours gives true UTC on a device
    // set to UTC+8; another zone shifts the result by its difference.
    const std::int64_t micros =
        foundation::DateTime::Now(clock).sinceEpochOnDial().count() - kEightHoursMicros;
    std::int64_t seconds = micros / kMicrosPerSecond;
    std::int64_t rest = micros % kMicrosPerSecond;
    // Division truncates toward zero, so a time before the epoch leaves a negative rest. For -1.5
    // s, seconds -1 and rest -500000 become -2 and 500000, and the rounding below can treat both
    // signs alike.
    if (rest < 0) {
        rest += kMicrosPerSecond;
        --seconds;
    }
    // To the nearest second, a tie to the even one.
    if (rest * 2 > kMicrosPerSecond || (rest * 2 == kMicrosPerSecond && seconds % 2 != 0)) ++seconds;
    // By the tie rule 10.5 s gives "10" and 11.5 s gives "12".
    return std::to_string(seconds);
}

std::string HYKBManager::GetDeveiceId(bool havePermission) {
    std::string id;
    // With permission the id comes from the file and can stay the same between runs. Without it
    // the id is the current time in milliseconds, taken anew on each call, and the file is not
    // touched.
    if (havePermission) {
        InitTxtFile();
        id = uniqueId;
    } else {
        id = std::to_string(NowMilliseconds());
        engine::log::plain("当前毫秒时间戳：" + id);
        uniqueId = id;
    }
    engine::log::plain("android_id : " + id);
    return id;
}

void HYKBManager::InitTextFileDir() {
    const std::string external =
        engine()->service<engine::storage::StorageService>().folders().externalStorage().string();
    // Built from the storage root each time instead of appended to, so repeated calls give the
    // same paths. A root of "/data" gives "/data/ravogame" and "/data/ravogame/ravo.txt".
    fileDir = external + "/ravogame";
    txtDir = fileDir + "/ravo.txt";
    engine::log::plain("---------------------------" + fileDir);
    engine::log::plain("---------------------------" + txtDir);
}

void HYKBManager::InitTxtFile() {
    if (const std::string failed = engine::storage::ensureFolder(fileDir); !failed.empty())
        engine::log::error("device id folder " + fileDir + ": " + failed);
    // A new id is made when the path is missing and not when reading fails, so a file that exists
    // but cannot be read is not overwritten.
    if (engine::storage::pathKind(txtDir) == engine::storage::PathKind::Missing)
        InitRavoTxt();
    else
        ReadRavoTxt();
}

void HYKBManager::InitRavoTxt() {
    const long long id = NowMilliseconds();
    engine::log::plain("当前毫秒时间戳：" + std::to_string(id));
    // Set before the write, so this run has an id even if the file cannot be saved; a later run
    // that finds no file makes another.
    uniqueId = std::to_string(id);
    const std::string content = RavoTxt::Content(uniqueId);
    engine::log::plain("开始写入时间戳utid：" + content);
    if (const std::string failed = engine::storage::replaceFileAtomically(txtDir, content); !failed.empty()) {
        engine::log::error("device id file " + txtDir + ": " + failed);
        return;
    }
    engine::log::plain("完成写入时间戳utid：" + content);
}

void HYKBManager::ReadRavoTxt() {
    engine::log::plain("读取关卡数据");
    const engine::storage::SmallFileRead read = engine::storage::readSmallFile(txtDir, kRavoTxtMaxBytes);
    if (!read.bytes) engine::log::error("device id file " + txtDir + ": " + read.error);
    const RavoTxt content = RavoTxt::Read(read.bytes.value_or(""));
    // Returning here leaves uniqueId at its earlier value, which is empty text if nothing has set
    // it.
    if (content.lines.empty()) {
        engine::log::plain("读取失败");
        return;
    }
    for (size_t i = 0; i < content.lines.size(); ++i)
        engine::log::plain(
            foundation::FormatText("读取的第{0}条数据为：{1}", static_cast<int>(i), content.lines[i]));
    // A file with lines but no id also leaves uniqueId unchanged.
    if (content.id) uniqueId = *content.id;
}

void HYKBManager::PlayMovie() {
    engine::log::plain("开始播放视频");
    game::ui::VideoPlayer* player = videoPlayer.get();
    if (!player) {
        engine::log::plain("视频播放结束");
        return;
    }
    // Must be set before Play: a clip that cannot be played calls OnVideoEnd at once, and this
    // flag keeps that call from releasing the main scene.
    playingMovie_ = true;
    player->url = videoUrl;
    player->isLooping = false;
    player->fitInside = true;
    player->sceneObject().setActive(true);
    SubscribeToVideoEnd(*player);
    if (!player->Play()) OnVideoEnd();
}

void HYKBManager::describe(engine::core::ComponentTypes& types) {
    // The two endpoint members are not registered, since onCreated fills them from configuration.
    // HideHYKBUIRoot is registered as a method under its own name.
    types.add<HYKBManager>("HYKBManager")
        .field("bgImage", &HYKBManager::bgImage)
        .field("uiRoot", &HYKBManager::uiRoot)
        .field("kbUpdatePanel", &HYKBManager::kbUpdatePanel)
        .field("gameType", &HYKBManager::gameType)
        .field("mainScene", &HYKBManager::mainScene)
        .field("videoUrl", &HYKBManager::videoUrl)
        .field("videoPlayer", &HYKBManager::videoPlayer)
        .method("HideHYKBUIRoot", &HYKBManager::HideHYKBUIRoot);
}

}  // namespace game::platform
