#pragma once
// The application controller: the one object that lives for the whole run, across scene loads. On
// creation it caps the frame rate at 30 (the level clock depends on it), asks the native side for the
// store channel and adds the channel suffix to the version text; before its first frame it switches
// the engine log on or off by isDebug, after keeping the screen awake (until the application quits),
// building the cross-promotion table and writing which game and channel this is. It also counts launches and
// hands texts to the native share.
#include <optional>
#include <string>

#include "engine/core/singleton.h"
#include "src/core/channel_type.h"
#include "src/core/e_game_type.h"
#include "src/core/ravo_game_data.h"

namespace engine::core {
class ComponentTypes;
}

namespace game::core {

class RavoGameTable;

class Main : public engine::core::Singleton<Main> {
public:
    // Authored.
    bool isDebug = false;
    std::string showVersion;
    std::string identifier;
    int curVersion = 0;
    // Which of the maker's titles this game is.
    EGameType gameType = EGameType::None;
    EChannelType channelType = EChannelType::None;
    // showVersion as authored, before the channel suffix.
    std::string startShowVersion;

    static constexpr int m_targetFrameRate = 30;

    // Values the command line authors (--channel, --debug): they take the place of the scene's
    // authored channelType and isDebug in every Main created afterwards; none keeps the scene's.
    static void SetAuthoredChannel(std::optional<EChannelType> channel);
    static void SetAuthoredDebug(std::optional<bool> debug);

    // Adds one to the stored launch counter "EnterGameNumber_u" and keeps the sum.
    void SetEnterGameNumber();
    int EnterGameNumber() const { return enterGameNumber; }
    // Hands the text to the native side's share call (Android only).
    void AndroidNativeShare(const std::string& shareText);

    void SetCurGameType(EGameType _gameType) { gameType = _gameType; }

    // The cross-promotion table (the engine's RavoGameTable), for this game's type and channel.
    void InitRavoGameData();
    RavoGameData CreateRavoGameData(std::string nameCN, std::string introduceCN, std::string nameEN,
                                    std::string introduceEN, std::string appleId, std::string androidUrl,
                                    std::string tapUrl, std::string coolApkUrl, std::string kbUrl,
                                    std::string iconFileName, EGameType _gameType);
    std::optional<RavoGameData> GetRandomRavoGameData();
    std::optional<RavoGameData> GetRavoGameData(EGameType _gameType);
    std::optional<RavoGameData> GetCurRavoGameData();
    void OpenCurGameOnMarket(bool isKB);
    void OpenGameOnMarket(const std::optional<RavoGameData>& data, bool isKB);

    static void describe(engine::core::ComponentTypes& types);

protected:
    void onCreated() override;
    void beforeFirstFrame() override;
    void onDestroyed() override;

private:
    int enterGameNumber = 0;

    // Sets channelType and the version suffix; answers the native text (empty off Android).
    std::string GetChannel();
    std::string NativeClassName() const;
    // The table, told this game's current type and channel.
    RavoGameTable& GameTable();
};

}  // namespace game::core
