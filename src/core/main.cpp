/*
 * Sets up what holds for the whole run: authored overrides, frame rate, store channel, version
 * text, wake lock and log switch. onCreated settles the channel and beforeFirstFrame then builds
 * the title table, whose AppleStore rows depend on it. The table operations are thin forwards
 * through GameTable, which first copies in the current game type and channel. Calls to the native
 * side happen only on Android.
 */
#include "src/core/main.h"

#include <string_view>

#include "engine/core/component_types.h"
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/storage/storage_service.h"
#include "src/core/enum_name.h"
#include "src/core/ravo_game_table.h"
#include "src/core/u_const.h"
#include "src/foundation/text_format.h"

namespace game::core {

namespace {

// Held in a function-local static, which is built on first use, so a value can be set before any
// Main exists and is shared by all created later.
std::optional<EChannelType>& authoredChannel() {
    static std::optional<EChannelType> channel;
    return channel;
}

std::optional<bool>& authoredDebug() {
    static std::optional<bool> debug;
    return debug;
}

// The channel names the native side answers; any other answer is no known channel.
EChannelType channelFromNative(std::string_view answer) {
    // The comparison is exact and case-sensitive, so "taptap" or an empty answer ends as None.
    if (answer == "TapTap") return EChannelType::TapTap;
    if (answer == "HYKB") return EChannelType::HYKB;
    if (answer == "CoolApk") return EChannelType::CoolApk;
    if (answer == "GooglePlay") return EChannelType::GooglePlay;
    if (answer == "WDJ") return EChannelType::WDJ;
    return EChannelType::None;
}

}  // namespace

void Main::SetAuthoredChannel(std::optional<EChannelType> channel) {
    authoredChannel() = channel;
}

void Main::SetAuthoredDebug(std::optional<bool> debug) {
    authoredDebug() = debug;
}

void Main::onCreated() {
    // Has to precede GetChannel, which off Android takes the version suffix from channelType.
    if (authoredChannel()) channelType = *authoredChannel();
    if (authoredDebug()) isDebug = *authoredDebug();

    engine()->clock().setTargetFrameRate(m_targetFrameRate);
    // Copied before GetChannel appends to showVersion; afterwards the authored text could not be
    // read back from it.
    startShowVersion = showVersion;
    GetChannel();
    sceneObject().surviveSceneLoads();
}

void Main::beforeFirstFrame() {
    engine()->service<engine::device::Device>().keepAwake().setKeepAwake(true);
    InitRavoGameData();
    engine::log::plain("当前游戏：" + enumName(gameType) + " 当前渠道：" + enumName(channelType));
    // Comes last so that, with isDebug false, this call does not silence the catalogue's error
    // lines or the line above.
    engine::log::setEnabled(isDebug);
}

void Main::onDestroyed() {
    // The controller goes only when the application quits: the screen sleeps by the system's setting.
    engine()->service<engine::device::Device>().keepAwake().setKeepAwake(false);
}

// The values are copied on every access, so a type set through SetCurGameType counts from the next
// table call. The rows themselves change only when InitRavoGameData runs again.
RavoGameTable& Main::GameTable() {
    RavoGameTable& table = engine()->service<RavoGameTable>();
    table.ownGameType = gameType;
    table.channelType = channelType;
    return table;
}

void Main::InitRavoGameData() {
    GameTable().InitRavoGameData();
}

RavoGameData Main::CreateRavoGameData(std::string nameCN, std::string introduceCN, std::string nameEN,
                                      std::string introduceEN, std::string appleId, std::string androidUrl,
                                      std::string tapUrl, std::string coolApkUrl, std::string kbUrl,
                                      std::string iconFileName, EGameType _gameType) {
    return GameTable().CreateRavoGameData(std::move(nameCN), std::move(introduceCN), std::move(nameEN),
                                          std::move(introduceEN), std::move(appleId), std::move(androidUrl),
                                          std::move(tapUrl), std::move(coolApkUrl), std::move(kbUrl),
                                          std::move(iconFileName), _gameType);
}

std::optional<RavoGameData> Main::GetRandomRavoGameData() {
    return GameTable().GetRandomRavoGameData();
}

std::optional<RavoGameData> Main::GetRavoGameData(EGameType _gameType) {
    return GameTable().GetRavoGameData(_gameType);
}

std::optional<RavoGameData> Main::GetCurRavoGameData() {
    return GameTable().GetCurRavoGameData();
}

void Main::OpenCurGameOnMarket(bool isKB) {
    GameTable().OpenCurGameOnMarket(isKB);
}

void Main::OpenGameOnMarket(const std::optional<RavoGameData>& data, bool isKB) {
    GameTable().OpenGameOnMarket(data, isKB);
}

std::string Main::NativeClassName() const {
    // An identifier of "a.b" gives "a.b.App", the class that both native calls address.
    return foundation::FormatText("{0}.App", identifier);
}

// Appends to showVersion on each call, so it is meant to run once per Main. Off Android the suffix
// is the first letter of the channel's name, so "1.0" on AppleStore becomes "1.0_A"; on Android it
// is the channel's number.
std::string Main::GetChannel() {
    engine::device::NativeBridge& bridge = engine()->service<engine::device::Device>().nativeBridge();
    if (!bridge.isAndroid()) {
        const std::string name = enumName(channelType);
        showVersion += foundation::FormatText("_{0}", name.substr(0, 1));
        return "";
    }
    const std::string answer = bridge.callStatic(NativeClassName(), "GetChannel", {}).value_or("");
    // The native answer replaces both the scene's channel and one set by SetAuthoredChannel. A
    // call that yields nothing counts as an empty answer and so gives None.
    channelType = channelFromNative(answer);
    engine::log::plain("cur channel " + answer);
    showVersion += foundation::FormatText("_{0}", static_cast<int>(channelType));
    return answer;
}

void Main::SetEnterGameNumber() {
    engine::storage::SettingsStore& settings =
        engine()->service<engine::storage::StorageService>().settings();
    // A missing counter reads as 0, so the first launch stores 1. Every call adds one, so it
    // belongs once in a launch.
    enterGameNumber = settings.getInt(UConst::EnterGameNumber, 0) + 1;
    settings.setInt(UConst::EnterGameNumber, enterGameNumber);
}

void Main::AndroidNativeShare(const std::string& shareText) {
    engine::device::NativeBridge& bridge = engine()->service<engine::device::Device>().nativeBridge();
    if (bridge.isAndroid()) bridge.callStatic(NativeClassName(), "Share", {shareText});
}

void Main::describe(engine::core::ComponentTypes& types) {
    types.add<Main>("Main")
        .field("isDebug", &Main::isDebug)
        .field("showVersion", &Main::showVersion)
        .field("identifier", &Main::identifier)
        .field("curVersion", &Main::curVersion)
        .field("gameType", &Main::gameType)
        .field("channelType", &Main::channelType);
}

}  // namespace game::core
