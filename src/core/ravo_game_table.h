#pragma once
// The catalogue of the maker's titles and the store links that open them. The rows are configuration,
// the record "Config/RavoGameData": nine rows for every channel ("rows") and three more appended on
// the AppleStore channel ("appleStoreRows"), each with its texts in Chinese and English, its store
// ids and links and its icon name. One table per engine, built once when the main scene starts; the
// application controller builds it and forwards its table operations here with its own game type and
// channel.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/device/device_language.h"
#include "src/core/channel_type.h"
#include "src/core/e_game_type.h"
#include "src/core/ravo_game_data.h"

namespace game::core {

class RavoGameTable : public engine::core::EngineService {
public:
    static constexpr std::string_view kCatalogueRecord = "Config/RavoGameData";

    explicit RavoGameTable(engine::core::Engine& engine) : engine_(engine) {}

    // The running game's own title and the store channel: the application controller's values.
    EGameType ownGameType = EGameType::None;
    EChannelType channelType = EChannelType::None;
    // In insertion order.
    std::vector<RavoGameData> ravoGameDataList;
    // The row last looked up for the game itself or opened; none before.
    std::optional<RavoGameData> curGameData;

    // A row whose name and introduction are the Chinese pair when the device language is Chinese
    // (any of the three), else the English pair.
    RavoGameData CreateRavoGameData(std::string nameCN, std::string introduceCN, std::string nameEN,
                                    std::string introduceEN, std::string appleId, std::string androidUrl,
                                    std::string tapUrl, std::string coolApkUrl, std::string kbUrl,
                                    std::string iconFileName, EGameType gameType) const;
    // Empties the table, then the nine rows of the catalogue and, on AppleStore only, the three more.
    // A row that cannot be read is left out with one error line.
    void InitRavoGameData();

    // The first row of that title; none when it has no row.
    std::optional<RavoGameData> GetRavoGameData(EGameType _gameType) const;
    // The running game's own row, also kept as curGameData.
    std::optional<RavoGameData> GetCurRavoGameData();
    // A row of another title, each equally likely; never the running game's own. None, with one error
    // line, when the table holds no row of another title (the draw would never end).
    std::optional<RavoGameData> GetRandomRavoGameData() const;

    // curGameData becomes the running game's own row, which is then opened.
    void OpenCurGameOnMarket(bool isKB);
    // Opens the row's store link for the channel through the device's link opener; for none, the error
    // line "data is null" and nothing opened.
    void OpenGameOnMarket(const std::optional<RavoGameData>& data, bool isKB);

    // The link OpenGameOnMarket opens: androidUrl on GooglePlay; with isKB the HYKB link on every other
    // channel; without it the HYKB link on HYKB, the CoolApk link on CoolApk and the TapTap link on the
    // rest.
    static const std::string& MarketUrl(const RavoGameData& data, bool isKB, EChannelType channel);

    // Any of the three Chinese languages reads the Chinese texts.
    static bool IsChinese(engine::device::SystemLanguage language);
    bool DeviceIsChinese() const;

private:
    engine::core::Engine& engine_;
};

}  // namespace game::core
