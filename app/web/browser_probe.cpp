/*
 * Lets the page's JavaScript question the running engine and write integer settings. exposeProbes
 * stores the engine pointer and installs the functions on Module; those call the exported C
 * functions, passing paths and keys as temporary UTF-8 copies on the WebAssembly heap. Text comes
 * back as a pointer into one shared string, which the JavaScript side copies at once. The exported
 * functions use the stored pointer directly, so exposeProbes must run first and the engine must
 * outlive later calls.
 */
#include "app/web/browser_probe.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/driver/object_path.h"
#include "engine/driver/scripted_driver.h"
#include "engine/render/web/page_canvas.h"
#include "engine/storage/storage_service.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/rect_transform.h"
#include "src/game_setup.h"

namespace {

// Borrowed, not owned; null until exposeProbes runs.
engine::core::Engine* probed = nullptr;
std::string answer;  // the last answer, read by the page before the next call

// The object's corners in CSS pixels; false when the path names nothing with a rectangle.
bool cornersOf(const char* path, float& left, float& top, float& right, float& bottom) {
    const auto parsed = engine::driver::ObjectPath::parse(path);
    engine::core::SceneObject* object = parsed ? engine::driver::findOne(*probed, *parsed) : nullptr;
    auto* rect = object ? object->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) return false;
    // Laid out before the corners are read, so that they reflect changes made since the last
    // frame.
    probed->service<engine::ui::CanvasRegistry>().updateLayout();
    const engine::core::Vec2 scale = engine::render::pageCanvasScale();
    // Starting from the infinities, the first corner sets all four bounds. A rotated rectangle
    // gives its upright bounding box.
    left = top = INFINITY;
    right = bottom = -INFINITY;
    for (engine::core::Vec2 corner : rect->screenCorners()) {
        left = std::min(left, corner.x / scale.x);
        right = std::max(right, corner.x / scale.x);
        top = std::min(top, corner.y / scale.y);
        bottom = std::max(bottom, corner.y / scale.y);
    }
    return true;
}

EM_JS(void, ravo_install_probes, (), {
    const text = function(pointer) {
        return pointer ? UTF8ToString(pointer) : null;
    };
    const withString = function(s, call) {
        // Counted in UTF-8 bytes, which can exceed the JavaScript length, plus one for the
        // terminating zero.
        const size = lengthBytesUTF8(s) + 1;
        const pointer = _malloc(size);
        stringToUTF8(s, pointer, size);
        // The copy is freed even when the call throws; by then text() has already turned the
        // answer into a JavaScript string.
        try {
            return call(pointer);
        } finally {
            _free(pointer);
        }
    };
    Module.ravoSnapshot = function() {
        return text(_ravo_probe_snapshot());
    };
    Module.ravoLocate = function(path) {
        return withString(
            path, function(p) { return text(_ravo_probe_locate(p)); });
    };
    Module.ravoBox = function(path) {
        return withString(
            path, function(p) { return text(_ravo_probe_box(p)); });
    };
    Module.ravoSetSetting = function(key, value) {
        withString(
            key, function(p) { _ravo_probe_set_setting(p, value); });
    };
});

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ravo_probe_snapshot() {
    engine::driver::ScriptedDriver driver(*probed, game::driverHooks(*probed));
    // Invalid UTF-8 in a game text becomes a replacement character; the default handler would
    // throw.
    answer = driver.snapshot().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ravo_probe_locate(const char* path) {
    float left = 0, top = 0, right = 0, bottom = 0;
    // The null pointer reaches the page as a JavaScript null, through text().
    if (!cornersOf(path, left, top, right, bottom)) return nullptr;
    answer = nlohmann::json{{"x", (left + right) / 2}, {"y", (top + bottom) / 2}}.dump();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ravo_probe_box(const char* path) {
    float left = 0, top = 0, right = 0, bottom = 0;
    if (!cornersOf(path, left, top, right, bottom)) return nullptr;
    answer = nlohmann::json{{"left", left}, {"top", top}, {"right", right}, {"bottom", bottom}}.dump();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void ravo_probe_set_setting(const char* key, int value) {
    probed->service<engine::storage::StorageService>().settings().setInt(key, value);
}
}

namespace app {

void exposeProbes(engine::core::Engine& engine) {
    probed = &engine;
    ravo_install_probes();
}

}  // namespace app
