#pragma once
// Small stateless helpers: dates and times, number formatting, small parsers, file hashing, screen
// capture, greying out of widgets, item copies and store links. Dates come from the device's clock,
// links open through its link opener, and the link bases are settings of the record "Config/Links"
// (keys "market", "qqGroup", "hykbDeveloper", "taptapDeveloper").
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/image.h"
#include "src/foundation/date_time.h"

namespace game::foundation {

class OrthographicCamera;

class Util {
public:
    using TextMap = std::map<std::string, std::string, std::less<>>;

    // The market's details page of the package: <market>details?id=<bundleId>.
    static void OpenOnMarket(std::string_view bundleId);
    // The messenger group's invitation link.
    static void JionQQ();
    // The maker's developer page: on the HYKB store when the application controller's channel is HYKB,
    // on TapTap for every other.
    static void MoreGame();

    // At least two digits, zero-padded: 5 → "05", 123 → "123", -5 → "-05".
    static std::string NumFormatting(int num);
    // True when today's local date is on or after year-month-day.
    static bool DateTimeLimit(int year, int month, int day);
    // "hh:mm:ss", hours not limited to two digits.
    static std::string GetStringByTime(int sec);
    // Milliseconds from the epoch to `date` (taken to UTC), rounded half to even.
    static std::int64_t DateTime2Mesc(const DateTime& date);
    // The epoch plus `t` milliseconds, on the local dial.
    static DateTime Msec2DateTime(std::int64_t t);

    static bool IsIntExistArray(int val, std::span<const int> arr);
    static bool IsIntExistIntList(int val, const std::vector<int>& arr);
    // False for a null (or destroyed) value, even when the list holds nulls.
    template <class T>
    static bool IsTExistTList(const T* val, const std::vector<engine::core::Ref<T>>& arr) {
        if (!val) return false;
        return std::any_of(arr.begin(), arr.end(),
                           [val](const engine::core::Ref<T>& r) { return r.get() == val; });
    }

    // Each piece a decimal integer (surrounding white space and a sign allowed). None, with one error
    // line, when a piece is not one: no partial list.
    static std::optional<std::vector<int>> ConventStringList2IntList(const std::vector<std::string>& strList);
    // Splits at every `sign`, keeping empty pieces (which then fail to convert).
    static std::optional<std::vector<int>> ConventString2IntBySplitSign(std::string_view splitStr, char sign);

    // The text resource at `path`, split at CR and LF, through String2Map; empty when it is missing.
    static TextMap GetDicFromText(std::string_view path);
    // key=value lines; both trimmed, pieces after a second "=" dropped, lines without "=" skipped, a
    // later key replacing an earlier one.
    static TextMap String2Map(std::span<const std::string> lines);

    // From currentPos through every point in order; 0 for an empty list.
    static float Vector3ListDistance(const std::vector<engine::core::Vec3>& vList,
                                     engine::core::Vec3 currentPos);

    // 32 lower-case hexadecimal digits; the empty text, with one error line, when the file cannot be read.
    static std::string GetMD5HashFromFile(const std::string& filePath);
    // The MD5 digest of the text's UTF-8 bytes: always 32 lower-case hexadecimal digits.
    static std::string MD5Str(std::string_view input);

    // What the camera shows on the screen, drawn now at half the screen's pixel width and height
    // (each truncated), opaque. None for a null camera, or with one error line when there is no screen.
    static std::optional<engine::render::Image> GetCamViewTex(const OrthographicCamera* cam);
    // Replaces the content of the file at pngPath with the picture as PNG, atomically; the file is
    // created when absent. Nothing for no picture or an empty path; one error line when it fails.
    static void SaveTexToPng(const std::optional<engine::render::Image>& tex, std::string_view pngPath);

    // Every image and text widget on go and all its descendants, inactive ones included, drawn grey
    // (changeGrey) or as they are. Nothing for a null object.
    static void SetGreyWithChildren(engine::core::SceneObject* go, bool changeGrey);
    // The same for the widgets on go itself only.
    static void SetGrey(engine::core::SceneObject* go, bool changeGrey);

    // A copy of the template, under parent when there is one (else a root of the active scene), at
    // local position 0 and scale 1, active; its component T. Null for a null template or a copy
    // without T.
    template <class T>
    static T* CreateItem(const engine::core::SceneObject* itemTemplate, engine::core::SceneObject* parent) {
        engine::core::SceneObject* copy = CreateItemObject(itemTemplate, parent);
        return copy ? copy->getComponent<T>() : nullptr;
    }
    static engine::core::SceneObject* CreateItemObject(const engine::core::SceneObject* itemTemplate,
                                                       engine::core::SceneObject* parent);

    // True once per local calendar day (the date is kept in the settings store).
    static bool IsTodayFirstEnterGame();
    // True on the first call ever on this device.
    static bool IsFirstEnterGame();

    // An element at an index drawn uniformly by the engine's random source; none for an empty array.
    template <class T>
    static std::optional<T> GetRandomValueInArray(std::span<const T> tarray) {
        engine::core::Engine* engine = engine::core::Engine::current();
        if (tarray.empty() || !engine) return std::nullopt;
        return tarray[static_cast<size_t>(engine->random().range(0, static_cast<int>(tarray.size())))];
    }
    template <class T>
    static std::optional<T> GetRandomValueInArray(const std::vector<T>& tarray) {
        return GetRandomValueInArray(std::span<const T>(tarray));
    }

    // Bit (layer mod 32) of the mask.
    static bool IsInLayerMask(int layer, std::uint32_t mask) {
        return ((mask >> (static_cast<std::uint32_t>(layer) & 31u)) & 1u) != 0;
    }
};

}  // namespace game::foundation
