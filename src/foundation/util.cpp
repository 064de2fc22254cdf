/*
 * Answers small questions for the rest of the game through static functions. Those that need the
 * clock, the settings or a link go through file-local helpers, which look up the running engine on
 * each call and log an error when there is none, so the caller falls back to a plain result
 * instead of failing. Text parsing works in layers: splitAt cuts, trim and parseDecimal clean and
 * convert the pieces. The first-entry checks keep their state in the settings store, so asking
 * also records the answer.
 */
#include "src/foundation/util.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

#include "engine/base/regular_file.h"
#include "engine/core/object_copier.h"
#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/net/md5.h"
#include "engine/platform/display.h"
#include "engine/render/picture_file.h"
#include "engine/resources/config_store.h"
#include "engine/resources/resource_service.h"
#include "engine/storage/storage_service.h"
#include "engine/ui/graphic.h"
#include "src/core/main.h"
#include "src/foundation/first_entry_keys.h"

namespace game::foundation {
namespace {

constexpr std::string_view kLinksRecord = "Config/Links";
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// The result is a view into the caller's text and must not outlive it. Text of white space alone
// gives an empty view.
std::string_view trim(std::string_view text) {
    const size_t start = text.find_first_not_of(kWhiteSpace);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(kWhiteSpace) - start + 1);
}

// Every piece between separators, empty ones included.
std::vector<std::string> splitAt(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find_first_of(separators, start);
        // The last piece runs to the end of the text, so "a,,b" gives "a", "" and "b", and an
        // empty text gives one empty piece.
        pieces.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// Accepts a piece only when all of it is one int: " +7 " gives 7, while "12a", an empty piece and
// a number outside int's range give none.
std::optional<int> parseDecimal(std::string_view piece) {
    std::string_view digits = trim(piece);
    // from_chars does not accept a leading plus, so it is removed here; the second test keeps
    // "+-5" from then passing as -5.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-') return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

engine::core::Engine* engineFor(std::string_view what) {
    engine::core::Engine* engine = engine::core::Engine::current();
    if (!engine) engine::log::error(std::string(what) + ": no engine is running");
    return engine;
}

// The clock belongs to the device service, so the pointer is for use at once and not for keeping.
const engine::device::WallClock* clockFor(std::string_view what) {
    engine::core::Engine* engine = engineFor(what);
    return engine ? &engine->service<engine::device::Device>().clock() : nullptr;
}

// A link base from the links record, or --config KEY=VALUE; none, with one error line, when it is
// missing or empty.
std::optional<std::string> linkSetting(engine::core::Engine& engine, std::string_view key) {
    std::optional<std::string> link =
        engine.service<engine::resources::ConfigStore>().text(kLinksRecord, key);
    if (!link || link->empty()) {
        engine::log::error(fmt::format("{}: no link \"{}\"", kLinksRecord, key));
        return std::nullopt;
    }
    return link;
}

// The suffix is appended as it stands, so callers must encode it first. A missing base opens
// nothing; linkSetting has already logged it.
void openLink(std::string_view key, std::string_view suffix = {}) {
    engine::core::Engine* engine = engineFor("open link");
    if (!engine) return;
    if (std::optional<std::string> base = linkSetting(*engine, key))
        engine->service<engine::device::Device>().openUrl(*base + std::string(suffix));
}

// Query values are percent-encoded except for the characters that never need it.
std::string encodeQueryValue(std::string_view value) {
    std::string out;
    // The bytes are taken as unsigned because isalnum is undefined for negative values. A space
    // becomes %20, and a UTF-8 character becomes one escape for each of its bytes.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

struct CalendarDate {
    int year, month, day;
};

std::optional<CalendarDate> today(std::string_view what) {
    const engine::device::WallClock* clock = clockFor(what);
    if (!clock) return std::nullopt;
    // All three fields come from one reading of the clock, so a call at midnight cannot mix two
    // days.
    const DateTime now = DateTime::Now(*clock);
    return CalendarDate{now.year(), now.month(), now.day()};
}

engine::storage::SettingsStore* settingsFor(std::string_view what) {
    engine::core::Engine* engine = engineFor(what);
    return engine ? &engine->service<engine::storage::StorageService>().settings() : nullptr;
}

}  // namespace

void Util::OpenOnMarket(std::string_view bundleId) {
    openLink("market", "details?id=" + encodeQueryValue(bundleId));
}

void Util::JionQQ() {
    openLink("qqGroup");
}

void Util::MoreGame() {
    core::Main* app = core::Main::Instance();
    // Without an application controller the choice falls to the TapTap page.
    openLink(app && app->channelType == core::EChannelType::HYKB ? "hykbDeveloper" : "taptapDeveloper");
}

std::string Util::NumFormatting(int num) {
    // Widened before negating, since the lowest int has no positive counterpart in int.
    if (num < 0) return fmt::format("-{:02}", -static_cast<std::int64_t>(num));
    return fmt::format("{:02}", num);
}

bool Util::DateTimeLimit(int year, int month, int day) {
    const std::optional<CalendarDate> now = today("DateTimeLimit");
    if (!now) return false;
    // A later field counts only when the earlier ones are equal: 2024-01-05 is past 2023-12-31 by
    // its year alone, although its month and day are smaller.
    if (now->year != year) return now->year > year;
    if (now->month != month) return now->month > month;
    return now->day >= day;
}

std::string Util::GetStringByTime(int sec) {
    // For 3725 seconds the parts are 3725 / 3600 = 1, 125 / 60 = 2 and 3725 % 60 = 5, giving
    // "01:02:05".
    return NumFormatting(sec / 3600) + ":" + NumFormatting(sec % 3600 / 60) + ":" + NumFormatting(sec % 60);
}

std::int64_t Util::DateTime2Mesc(const DateTime& date) {
    DateTime utc = date;
    // Only a date marked as local is shifted; one of another kind is read as being in UTC already.
    // A local date without a running engine gives 0.
    if (date.kind() == DateTime::Kind::Local) {
        const engine::device::WallClock* clock = clockFor("DateTime2Mesc");
        if (!clock) return 0;
        utc = date.ToUniversalTime(*clock);
    }
    const std::int64_t micros = utc.sinceEpochOnDial().count();
    // Floor division, then round the remainder half to even.
    std::int64_t millis = micros / 1000;
    std::int64_t rest = micros % 1000;
    // C++ division truncates toward zero, so a negative remainder is moved into 0 to 999. For
    // -1500 microseconds, -1 rest -500 becomes -2 rest 500.
    if (rest < 0) {
        rest += 1000;
        --millis;
    }
    // A tie goes to the even neighbour: 2500 microseconds give 2 and 3500 give 4. After the step
    // above the same test serves dates before the epoch.
    if (rest > 500 || (rest == 500 && millis % 2 != 0)) ++millis;
    return millis;
}

DateTime Util::Msec2DateTime(std::int64_t t) {
    const DateTime utc = DateTime::FromDial(DateTime::Kind::Utc, std::chrono::milliseconds(t));
    const engine::device::WallClock* clock = clockFor("Msec2DateTime");
    // Without an engine there is no local offset to apply, so the date comes back still marked as
    // UTC.
    return clock ? utc.ToLocalTime(*clock) : utc;
}

bool Util::IsIntExistArray(int val, std::span<const int> arr) {
    return std::find(arr.begin(), arr.end(), val) != arr.end();
}

bool Util::IsIntExistIntList(int val, const std::vector<int>& arr) {
    return std::find(arr.begin(), arr.end(), val) != arr.end();
}

std::optional<std::vector<int>> Util::ConventStringList2IntList(const std::vector<std::string>& strList) {
    std::vector<int> values;
    values.reserve(strList.size());
    for (const std::string& piece : strList) {
        const std::optional<int> value = parseDecimal(piece);
        if (!value) {
            engine::log::error(fmt::format("\"{}\" is not a decimal integer", piece));
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

std::optional<std::vector<int>> Util::ConventString2IntBySplitSign(std::string_view splitStr, char sign) {
    // The view points at the parameter itself, which is sound because splitAt copies its pieces
    // into strings before this call returns.
    return ConventStringList2IntList(splitAt(splitStr, std::string_view(&sign, 1)));
}

Util::TextMap Util::GetDicFromText(std::string_view path) {
    engine::core::Engine* engine = engineFor("GetDicFromText");
    if (!engine) return {};
    const std::optional<std::string> text =
        engine->service<engine::resources::ResourceService>().store().loadText(path);
    if (!text) return {};  // the store logged why
    // CR and LF are separate separators, so a CR LF pair leaves an empty piece between lines,
    // which String2Map skips for want of "=".
    return String2Map(splitAt(*text, "\r\n"));
}

Util::TextMap Util::String2Map(std::span<const std::string> lines) {
    TextMap map;
    for (const std::string& line : lines) {
        const std::vector<std::string> pieces = splitAt(line, "=");
        // "a=" has two pieces and stores an empty value, whereas a line without "=" has only one
        // and is skipped.
        if (pieces.size() < 2) continue;
        map.insert_or_assign(std::string(trim(pieces[0])), std::string(trim(pieces[1])));
    }
    return map;
}

float Util::Vector3ListDistance(const std::vector<engine::core::Vec3>& vList, engine::core::Vec3 currentPos) {
    float length = 0;
    engine::core::Vec3 from = currentPos;
    // Each leg starts where the last one ended: from the origin through (3,0,0) and (3,4,0) the
    // sum is 3 + 4 = 7.
    for (const engine::core::Vec3& point : vList) {
        length += engine::core::Vec3::distance(from, point);
        from = point;
    }
    return length;
}

std::string Util::GetMD5HashFromFile(const std::string& filePath) {
    // Read whole, so a FIFO or a device in the file's place is refused rather than read for ever; the
    // cap keeps a stray huge file from exhausting memory.
    constexpr std::size_t kMaxFileBytes = 256 * 1024 * 1024;
    engine::base::FileBytes read = engine::base::readRegularFile(filePath, kMaxFileBytes);
    if (auto* problem = std::get_if<engine::base::FileProblem>(&read)) {
        engine::log::error(fmt::format("GetMD5HashFromFile: {}: {}", filePath, problem->reason));
        return std::string();
    }
    // Reached only when the read succeeded; std::get would throw if the result still held a
    // problem.
    return engine::net::md5Hex(std::get<std::string>(read));
}

std::string Util::MD5Str(std::string_view input) {
    return engine::net::md5Hex(input);
}

bool Util::IsTodayFirstEnterGame() {
    const std::optional<CalendarDate> now = today("IsTodayFirstEnterGame");
    engine::storage::SettingsStore* settings = settingsFor("IsTodayFirstEnterGame");
    // Checked before anything is written, so a call without a clock or settings leaves the stored
    // date as it was.
    if (!now || !settings) return false;
    // All three parts must match, as the same day number recurs in other months. The default of 0
    // equals no real date, so a device with nothing stored counts as a first entry.
    if (settings->getInt(FirstEntryKeys::lastEnterYear, 0) == now->year &&
        settings->getInt(FirstEntryKeys::lastEnterMonth, 0) == now->month &&
        settings->getInt(FirstEntryKeys::lastEnterDay, 0) == now->day)
        return false;
    settings->setInt(FirstEntryKeys::lastEnterYear, now->year);
    settings->setInt(FirstEntryKeys::lastEnterMonth, now->month);
    settings->setInt(FirstEntryKeys::lastEnterDay, now->day);
    return true;
}

bool Util::IsFirstEnterGame() {
    engine::storage::SettingsStore* settings = settingsFor("IsFirstEnterGame");
    if (!settings) return false;
    const int entered = settings->getInt(FirstEntryKeys::isFirstEnterGame, 0);
    // A missing key reads as 0, so the first call stores 1 and later calls stop here.
    if (entered > 0) return false;
    settings->setInt(FirstEntryKeys::isFirstEnterGame, entered + 1);
    return true;
}

std::optional<engine::render::Image> Util::GetCamViewTex(const OrthographicCamera* cam) {
    engine::core::Engine* engine = engine::core::Engine::current();
    // The camera is only tested for null; the pixels come from the display's own capture.
    if (!cam || !engine) return std::nullopt;
    // The display may be absent or closed, as in a run without a window, so it is looked up
    // without being required.
    auto* display = engine->findService<engine::platform::Display>();
    if (!display || !display->isOpen()) {
        engine::log::error("GetCamViewTex: no screen to capture");
        return std::nullopt;
    }
    // Half of an odd side is truncated, as scaledHalf rounds down.
    return display->capture().scaledHalf();
}

void Util::SaveTexToPng(const std::optional<engine::render::Image>& tex, std::string_view pngPath) {
    if (!tex || pngPath.empty()) return;
    engine::render::savePng(*tex, std::string(pngPath));
}

void Util::SetGreyWithChildren(engine::core::SceneObject* go, bool changeGrey) {
    if (!go) return;
    std::vector<engine::ui::Graphic*> widgets;
    go->collectComponentsInChildren(widgets, true);
    for (engine::ui::Graphic* widget : widgets) widget->setGrey(changeGrey);
}

void Util::SetGrey(engine::core::SceneObject* go, bool changeGrey) {
    if (!go) return;
    go->forEachComponent<engine::ui::Graphic>(
        [changeGrey](engine::ui::Graphic& widget) { widget.setGrey(changeGrey); });
}

engine::core::SceneObject* Util::CreateItemObject(const engine::core::SceneObject* itemTemplate,
                                                  engine::core::SceneObject* parent) {
    engine::core::Engine* engine = engine::core::Engine::current();
    if (!itemTemplate || !engine) return nullptr;
    engine::core::SceneObject* copy =
        parent ? engine::core::ObjectCopier::instantiate(*itemTemplate, *parent)
               : engine::core::ObjectCopier::instantiate(*itemTemplate, engine->activeScene());
    if (!copy) return nullptr;
    // The copy's own placement is overwritten relative to its new parent, and activation comes
    // last so that a copy of an inactive template appears already in place.
    copy->setLocalPosition({0, 0, 0});
    copy->setLocalScale({1, 1, 1});
    copy->setActive(true);
    return copy;
}

}  // namespace game::foundation
