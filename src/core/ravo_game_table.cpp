/*
 * Builds the list of titles from a JSON record and answers lookups, random picks and store links
 * from it. InitRavoGameData checks each row and passes its texts to CreateRavoGameData, which
 * keeps one language. ownGameType and channelType must be set beforehand: the channel decides
 * which rows are loaded and which link is opened, the own type which row counts as the running
 * game. Until the table is built, lookups find nothing.
 */
#include "src/core/ravo_game_table.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/resources/resource_service.h"
#include "src/core/enum_name.h"

namespace game::core {

namespace {

// Finds the title by comparing the text with the name of each value from 0 to kEGameTypeCount - 1,
// so it relies on the enumeration being numbered without gaps. Anything but a string, including
// the null of a missing key, gives none.
std::optional<EGameType> gameTypeOf(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string name = value.get<std::string>();
    for (int i = 0; i < kEGameTypeCount; ++i)
        if (enumName(static_cast<EGameType>(i)) == name) return static_cast<EGameType>(i);
    return std::nullopt;
}

}  // namespace

bool RavoGameTable::IsChinese(engine::device::SystemLanguage language) {
    return language == engine::device::SystemLanguage::Chinese ||
           language == engine::device::SystemLanguage::ChineseSimplified ||
           language == engine::device::SystemLanguage::ChineseTraditional;
}

bool RavoGameTable::DeviceIsChinese() const {
    return IsChinese(engine_.service<engine::device::Device>().language());
}

RavoGameData RavoGameTable::CreateRavoGameData(std::string nameCN, std::string introduceCN,
                                               std::string nameEN, std::string introduceEN,
                                               std::string appleId, std::string androidUrl,
                                               std::string tapUrl, std::string coolApkUrl, std::string kbUrl,
                                               std::string iconFileName, EGameType gameType) const {
    // The language is read when the row is made and the other pair is dropped, so a later change
    // of device language shows only after the table is rebuilt.
    const bool chinese = DeviceIsChinese();
    RavoGameData row;
    row.gameType = gameType;
    row.name = chinese ? std::move(nameCN) : std::move(nameEN);
    row.introduce = chinese ? std::move(introduceCN) : std::move(introduceEN);
    row.appleId = std::move(appleId);
    row.androidUrl = std::move(androidUrl);
    row.android_TAP_URL = std::move(tapUrl);
    // The CoolApk link comes before the HYKB link in the parameters. All of them are strings, so a
    // swapped pair would compile and open the wrong store.
    row.android_HYKB_URL = std::move(kbUrl);
    row.android_COOL_URL = std::move(coolApkUrl);
    row.iconName = std::move(iconFileName);
    return row;
}

void RavoGameTable::InitRavoGameData() {
    // Cleared before loading, so a second call does not double the rows, and a record that fails
    // to load leaves the table empty rather than stale.
    ravoGameDataList.clear();
    const std::optional<nlohmann::json> record =
        engine_.service<engine::resources::ResourceService>().store().loadJson(kCatalogueRecord);
    if (!record) return;  // the store said why

    const auto appendRows = [&](std::string_view listName) {
        const auto list = record->find(listName);
        if (list == record->end() || !list->is_array()) {
            engine::log::error(std::string(kCatalogueRecord) + ": no list \"" + std::string(listName) + "\"");
            return;
        }
        for (const nlohmann::json& row : *list) {
            // The object test must come first, because value() throws on JSON that is not an
            // object. A row without "gameType" yields null here and is rejected as an unknown
            // title.
            const std::optional<EGameType> title =
                row.is_object() ? gameTypeOf(row.value("gameType", nlohmann::json())) : std::nullopt;
            if (!title) {
                engine::log::error(std::string(kCatalogueRecord) + ": a row of \"" + std::string(listName) +
                                   "\" names no known title: " + engine::core::quoteValue(row));
                continue;
            }
            // Every text of the row, empty where the row has none; a value that is not a text spoils it.
            bool readable = true;
            const auto text = [&row, &readable](const char* key) {
                const auto it = row.find(key);
                if (it == row.end()) return std::string();
                if (!it->is_string()) {
                    readable = false;
                    return std::string();
                }
                return it->get<std::string>();
            };
            // The order in which the arguments are evaluated does not matter: text() only ever
            // turns readable to false. The flag can be judged only once the whole row has been
            // read, hence the check after the call.
            RavoGameData data =
                CreateRavoGameData(text("nameCN"), text("introduceCN"), text("nameEN"), text("introduceEN"),
                                   text("appleId"), text("androidUrl"), text("tapUrl"), text("coolApkUrl"),
                                   text("kbUrl"), text("iconName"), *title);
            if (!readable) {
                engine::log::error(std::string(kCatalogueRecord) + ": a row of \"" + std::string(listName) +
                                   "\" holds a value that is not a text: " + engine::core::quoteValue(row));
                continue;
            }
            ravoGameDataList.push_back(std::move(data));
        }
    };
    // These rows go in first, and GetRavoGameData returns the first match, so a title present in
    // both lists resolves to its entry here.
    appendRows("rows");
    if (channelType == EChannelType::AppleStore) appendRows("appleStoreRows");
}

std::optional<RavoGameData> RavoGameTable::GetRavoGameData(EGameType _gameType) const {
    for (const RavoGameData& row : ravoGameDataList)
        if (row.gameType == _gameType) return row;
    return std::nullopt;
}

std::optional<RavoGameData> RavoGameTable::GetCurRavoGameData() {
    // Overwrites curGameData even when nothing is found, so it becomes empty instead of keeping an
    // earlier row.
    curGameData = GetRavoGameData(ownGameType);
    return curGameData;
}

std::optional<RavoGameData> RavoGameTable::GetRandomRavoGameData() const {
    // The loop below ends only if some row can be accepted, so an empty table or one holding just
    // the own title has to be turned away here.
    const bool anotherTitle =
        std::any_of(ravoGameDataList.begin(), ravoGameDataList.end(),
                    [this](const RavoGameData& row) { return row.gameType != ownGameType; });
    if (!anotherTitle) {
        engine::log::error("the title catalogue holds no title but " + enumName(ownGameType));
        return std::nullopt;
    }
    // Drawing again on the own row keeps every other row equally likely.
    const int count = static_cast<int>(ravoGameDataList.size());
    // With nine rows, one of them the own title, a draw is repeated one time in nine and each
    // other row ends up with a chance of one in eight. Skipping to the next row instead would
    // favour the neighbour of the own one.
    for (;;) {
        const RavoGameData& row = ravoGameDataList[static_cast<size_t>(engine_.random().range(0, count))];
        if (row.gameType != ownGameType) return row;
    }
}

void RavoGameTable::OpenCurGameOnMarket(bool isKB) {
    curGameData = GetRavoGameData(ownGameType);
    OpenGameOnMarket(curGameData, isKB);
}

void RavoGameTable::OpenGameOnMarket(const std::optional<RavoGameData>& data, bool isKB) {
    // Reached with none when the running game has no row in the table, as OpenCurGameOnMarket
    // passes its lookup on unchecked. Opening a row does not itself change curGameData.
    if (!data) {
        engine::log::error("data is null");
        return;
    }
    engine_.service<engine::device::Device>().openUrl(MarketUrl(*data, isKB, channelType));
}

// Returns a reference into data, so the row must outlive the use of the link. The text is passed
// on as it stands, empty if the catalogue gave none.
const std::string& RavoGameTable::MarketUrl(const RavoGameData& data, bool isKB, EChannelType channel) {
    // Tested before isKB, so the flag cannot lead a GooglePlay build to another store's page.
    if (channel == EChannelType::GooglePlay) return data.androidUrl;
    if (isKB) return data.android_HYKB_URL;
    switch (channel) {
        case EChannelType::HYKB:
            return data.android_HYKB_URL;
        case EChannelType::CoolApk:
            return data.android_COOL_URL;
        default:
            return data.android_TAP_URL;
    }
}

}  // namespace game::core
