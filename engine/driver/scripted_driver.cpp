/*
 * Runs a script against the engine: commands become queued input events, and engine steps carry
 * them through. run takes the lines in order and execute picks the method for each command type;
 * these answer an empty string on success or a reason, and the first reason ends the run. Input is
 * queued first and a step follows for it to take effect. Widgets are found by path or by shown
 * text, and their positions are read after the layout is updated. Report commands gather snapshots
 * in report_, which reportText writes out as JSON.
 */
#include "engine/driver/scripted_driver.h"

#include <cmath>
#include <numbers>

#include "engine/base/valid_utf8.h"
#include "engine/driver/object_path.h"
#include "engine/input/input_event.h"
#include "engine/input/input_state.h"
#include "engine/platform/display.h"
#include "engine/storage/storage_service.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::driver {
namespace {

using core::SceneObject;
using core::Vec2;

// Touch ids the driver uses; a real player's mouse is -1.
constexpr input::PointerId kFinger = 0;
constexpr input::PointerId kSecondFinger = 1;

bool visible(const ui::Text& text) {
    return text.isActiveAndEnabled();
}

// Walks depth first, parents before children, and skips the whole subtree of an inactive or dying
// object, as the path search does. This order decides which of several equal texts tapText takes.
void collectTexts(SceneObject& object, std::vector<ui::Text*>& out) {
    if (!object.activeSelf() || object.isDestroyPending()) return;
    for (ui::Text* t : object.getComponents<ui::Text>())
        if (visible(*t)) out.push_back(t);
    for (size_t i = 0; i < object.childCount(); ++i) collectTexts(*object.child(i), out);
}

std::vector<ui::Text*> allTexts(core::Engine& engine) {
    std::vector<ui::Text*> out;
    for (core::Scene* scene : engine.loadedScenes())
        for (size_t i = 0; i < scene->rootCount(); ++i) collectTexts(*scene->root(i), out);
    return out;
}

// A text whose rectangle covers no area on screen (scaled to nothing) is there for no player to see.
bool onScreen(const ui::Text& text) {
    const auto* rect = text.sceneObject().getComponent<ui::RectTransform>();
    if (!rect) return false;
    const auto c = rect->screenCorners();
    // Two edges from the same corner; their cross product is zero when the rectangle has no area.
    // Edges (100, 0) and (0, 20) give 2000; flattened to (100, 0) and (0, 0) they give 0.
    const Vec2 a = c[1] - c[0];
    const Vec2 b = c[3] - c[0];
    return a.x * b.y - a.y * b.x != 0;
}

// The object a tap on this text lands on: the nearest object at or above it that handles pointers.
SceneObject& tapTargetOf(SceneObject& textObject) {
    // Starts at the text's own object, so a text that handles pointers is its own target. With no
    // handler up to the root, the tap aims at the text itself.
    for (SceneObject* o = &textObject; o; o = o->parent())
        for (size_t i = 0; i < o->componentCount(); ++i)
            if (dynamic_cast<ui::PointerHandler*>(o->componentAt(i))) return *o;
    return textObject;
}

}  // namespace

ScriptedDriver::ScriptedDriver(core::Engine& engine, DriverHooks hooks)
    : engine_(engine), hooks_(std::move(hooks)) {}

ScriptedDriver::~ScriptedDriver() = default;

void ScriptedDriver::frames(int count) {
    // A quit request ends the loop early, so commands that come after one no longer advance the
    // engine.
    for (int i = 0; i < count && !engine_.quitRequested(); ++i) engine_.step();
}

// Answers 0 when no line failed and 2 after a failed one, whose number, text and reason go to
// `errors`; the lines after it do not run.
int ScriptedDriver::run(const Script& script, std::ostream& errors) {
    int status = 0;
    script.forEachLine([&](const ScriptLine& line) {
        const std::string failure = execute(line.command);
        if (failure.empty()) return true;
        errors << "script line " << line.number << ": " << line.text << ": " << failure << '\n';
        status = 2;
        return false;
    });
    return status;
}

std::string ScriptedDriver::execute(const Command& command) {
    return std::visit(
        [this](const auto& c) -> std::string {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, FramesCommand>) {
                frames(c.count);
                return {};
            } else if constexpr (std::is_same_v<T, PointerCommand>) {
                return pointer(c);
            } else if constexpr (std::is_same_v<T, TapTextCommand>) {
                return tapText(c);
            } else if constexpr (std::is_same_v<T, CircleCommand>) {
                return circle(c);
            } else if constexpr (std::is_same_v<T, PinchCommand>) {
                return pinch(c);
            } else if constexpr (std::is_same_v<T, KeyCommand>) {
                return key(c);
            } else if constexpr (std::is_same_v<T, TypeCommand>) {
                return type(c);
            } else if constexpr (std::is_same_v<T, UntilStateCommand>) {
                return untilState(c);
            } else if constexpr (std::is_same_v<T, ScreenshotCommand>) {
                return screenshot(c);
            } else if constexpr (std::is_same_v<T, SdkCallbackCommand>) {
                return sdkCallback(c);
            } else {
                // Only ReportCommand is left for this branch. A new command type needs a branch of
                // its own above, or it would compile and take a snapshot instead.
                report_.push_back(snapshot());
                return {};
            }
        },
        command);
}

namespace {

// Why a player could not put a finger on this point: empty when it lies on the screen.
std::string offScreen(core::Engine& engine, Vec2 at, const std::string& what) {
    const Vec2 screen = engine.service<ui::CanvasRegistry>().screenSize();
    if (at.x >= 0 && at.y >= 0 && at.x < screen.x && at.y < screen.y) return {};
    // floor, since a plain cast would turn -0.4 into 0 and print a point that seems to be on the
    // screen.
    return what + " lies outside the screen (at " + std::to_string(static_cast<int>(std::floor(at.x))) +
           ", " + std::to_string(static_cast<int>(std::floor(at.y))) + " of " +
           std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)) +
           ")";
}

// Answers the centre in screen coordinates, or the reason there is none: a bad path, no match, no
// rectangle, or a centre off the screen. A path without an index takes the first match.
std::variant<Vec2, std::string> centreOf(core::Engine& engine, const std::string& pathText) {
    // Layout as the next hit test will see it (a panel shown this frame has not been laid out yet).
    engine.service<ui::CanvasRegistry>().updateLayout();
    auto path = ObjectPath::parse(pathText);
    if (!path) return std::string("bad path \"") + pathText + "\"";
    SceneObject* object = findOne(engine, *path);
    if (!object) return std::string("nothing matches \"") + pathText + "\"";
    auto* rect = object->getComponent<ui::RectTransform>();
    if (!rect) return std::string("\"") + pathText + "\" is not a widget (no rectangle)";
    const Vec2 centre = rect->screenCentre();
    if (std::string why = offScreen(engine, centre, "\"" + pathText + "\""); !why.empty()) return why;
    return centre;
}

}  // namespace

std::string ScriptedDriver::pointer(const PointerCommand& c) {
    auto centre = centreOf(engine_, c.path);
    if (auto* err = std::get_if<std::string>(&centre)) return *err;
    Vec2 at = std::get<Vec2>(centre);
    auto& input = engine_.service<input::InputState>();
    // A tap takes both branches: press, one frame, release, one frame, at the one point found
    // above. Down leaves the finger pressed until a later Up, which looks up the centre anew, so a
    // widget that moved in between is released at its new place.
    if (c.kind != PointerCommand::Kind::Up) {
        input.queue(input::InputEvent::pointerDown(kFinger, at));
        frames(1);
    }
    if (c.kind != PointerCommand::Kind::Down) {
        input.queue(input::InputEvent::pointerUp(kFinger, at));
        frames(1);
    }
    return {};
}

std::string ScriptedDriver::tapText(const TapTextCommand& c) {
    std::optional<ObjectPath> under;
    if (!c.underPath.empty()) {
        under = ObjectPath::parse(c.underPath);
        if (!under) return "bad path \"" + c.underPath + "\"";
    }
    std::vector<SceneObject*> roots;
    if (under) roots = findAll(engine_, *under);
    engine_.service<ui::CanvasRegistry>().updateLayout();
    for (ui::Text* text : allTexts(engine_)) {
        if (text->text() != c.text || !onScreen(*text)) continue;
        SceneObject& target = tapTargetOf(text->sceneObject());
        if (under) {
            bool inside = false;
            // The object that takes the tap must be one of the roots or lie below one; a text
            // inside PATH whose handler sits above PATH does not count.
            for (SceneObject* r : roots) inside = inside || &target == r || target.isDescendantOf(*r);
            if (!inside) continue;
        }
        auto* rect = target.getComponent<ui::RectTransform>();
        if (!rect) continue;
        Vec2 at = rect->screenCentre();
        // The first text that passes the tests decides: when its target is off the screen the
        // command fails, and later equal texts are not tried.
        if (std::string why = offScreen(engine_, at, "text \"" + c.text + "\""); !why.empty()) return why;
        auto& input = engine_.service<input::InputState>();
        // `at` is worked out before the frame runs, so the release needs nothing from the target,
        // which the press may have destroyed.
        input.queue(input::InputEvent::pointerDown(kFinger, at));
        frames(1);
        input.queue(input::InputEvent::pointerUp(kFinger, at));
        frames(1);
        return {};
    }
    return "no visible text \"" + c.text + "\"" +
           (c.underPath.empty() ? "" : " under \"" + c.underPath + "\"");
}

std::string ScriptedDriver::circle(const CircleCommand& c) {
    auto path = ObjectPath::parse(c.path);
    if (!path) return "bad path \"" + c.path + "\"";
    SceneObject* object = findOne(engine_, *path);
    auto* rect = object ? object->getComponent<ui::RectTransform>() : nullptr;
    if (!rect) return "nothing with a rectangle matches \"" + c.path + "\"";
    engine_.service<ui::CanvasRegistry>().updateLayout();
    auto corners = rect->screenCorners();
    Vec2 centre = rect->screenCentre();
    float half = std::min(std::abs(corners[2].x - corners[0].x), std::abs(corners[2].y - corners[0].y)) / 2;
    // 70% of half the shorter side, but at least 20: a 200x100 widget gives 35, while a 40x40 one
    // would give 14 and gets 20.
    const float radius = std::max(half * 0.7f, 20.0f);
    // Anticlockwise on screen is positive; screen y grows downward.
    auto at = [&](double degrees) {
        double r = degrees * std::numbers::pi / 180.0;
        return Vec2{centre.x + radius * static_cast<float>(std::cos(r)),
                    centre.y - radius * static_cast<float>(std::sin(r))};
    };
    // The whole path first: a circle that leaves the screen is not begun.
    for (int i = 0; i <= c.frames; ++i)
        if (std::string why =
                offScreen(engine_, at(c.degrees * i / c.frames), "the circle around \"" + c.path + "\"");
            !why.empty())
            return why;
    auto& input = engine_.service<input::InputState>();
    input.queue(input::InputEvent::pointerDown(kFinger, at(0)));
    frames(1);
    // The moves spread the turn evenly, one a frame: 360 degrees in 4 frames stops at 90, 180, 270
    // and 360. parseWords lets no count below 1 through, so the division is defined.
    for (int i = 1; i <= c.frames; ++i) {
        input.queue(input::InputEvent::pointerMove(kFinger, at(c.degrees * i / c.frames)));
        frames(1);
    }
    input.queue(input::InputEvent::pointerUp(kFinger, at(c.degrees)));
    frames(1);
    return {};
}

std::string ScriptedDriver::pinch(const PinchCommand& c) {
    auto* display = engine_.findService<platform::Display>();
    if (!display || !display->isOpen()) return "no screen to pinch on";
    render::PixelSize size = display->size();
    Vec2 centre{size.width / 2.0f, size.height / 2.0f};
    // The fingers begin a quarter of the shorter side apart, level with the centre: 180 on a
    // 1280x720 screen.
    const float start = std::min(size.width, size.height) * 0.25f;
    auto fingers = [&](float distance) {
        return std::pair{Vec2{centre.x - distance / 2, centre.y}, Vec2{centre.x + distance / 2, centre.y}};
    };
    auto& input = engine_.service<input::InputState>();
    auto [a0, b0] = fingers(start);
    input.queue(input::InputEvent::pointerDown(kFinger, a0));
    // Both presses go into one frame, so the gesture has two fingers from its start.
    input.queue(input::InputEvent::pointerDown(kSecondFinger, b0));
    frames(1);
    Vec2 a = a0, b = b0;
    for (int i = 1; i <= c.frames; ++i) {
        // The distance changes by the same ratio each frame: with factor 4 over 2 frames, 180
        // becomes 360 and then 720. The last exponent is 1, so it ends at start times factor.
        float d = start * std::pow(c.factor, static_cast<float>(i) / static_cast<float>(c.frames));
        std::tie(a, b) = fingers(d);
        input.queue(input::InputEvent::pointerMove(kFinger, a));
        input.queue(input::InputEvent::pointerMove(kSecondFinger, b));
        frames(1);
    }
    input.queue(input::InputEvent::pointerUp(kFinger, a));
    input.queue(input::InputEvent::pointerUp(kSecondFinger, b));
    frames(1);
    return {};
}

std::string ScriptedDriver::key(const KeyCommand& c) {
    auto& input = engine_.service<input::InputState>();
    input.queue(input::InputEvent::keyDown(c.name));
    frames(1);
    input.queue(input::InputEvent::keyUp(c.name));
    frames(1);
    return {};
}

// The reaction runs on the frame after the code arrives.
std::string ScriptedDriver::sdkCallback(const SdkCallbackCommand& c) {
    if (!hooks_.sdkCallback) return "this game has no play-time SDK";
    // The hook's own reason passes through, and no frame runs after a failure.
    if (std::string failure = hooks_.sdkCallback(c.code); !failure.empty()) return failure;
    frames(1);
    return {};
}

std::string ScriptedDriver::type(const TypeCommand& c) {
    engine_.service<input::InputState>().queue(input::InputEvent::textInput(c.text));
    frames(1);
    return {};
}

std::string ScriptedDriver::untilState(const UntilStateCommand& c) {
    if (!hooks_.currentState) return "this game reports no state";
    // Tests before it steps, and once more after the last step: 3 frames allow 4 tests, and 0
    // tests the present state without stepping.
    for (int i = 0; i <= c.maxFrames; ++i) {
        if (hooks_.currentState() == c.state) return {};
        if (i == c.maxFrames || engine_.quitRequested()) break;
        engine_.step();
    }
    return "state is still \"" + hooks_.currentState() + "\" after " + std::to_string(c.maxFrames) +
           " frames";
}

std::string ScriptedDriver::screenshot(const ScreenshotCommand& c) {
    auto* display = engine_.findService<platform::Display>();
    if (!display || !display->isOpen()) return "no screen to capture";
    if (!display->saveScreenshot(c.file)) return "could not write \"" + c.file + "\"";
    return {};
}

std::string ScriptedDriver::reportText() const {
    // The replace handler puts a substitute character for invalid UTF-8, which would otherwise
    // make dump throw; log lines and settings do not go through validUtf8 first.
    return report_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

nlohmann::json ScriptedDriver::snapshot() {
    nlohmann::json s;
    s["frame"] = engine_.clock().frameCount();
    nlohmann::json texts = nlohmann::json::array();
    for (ui::Text* t : allTexts(engine_))
        texts.push_back(
            {{"path", base::validUtf8(t->sceneObject().path())}, {"text", base::validUtf8(t->text())}});
    s["texts"] = std::move(texts);
    // Stays an empty object when no storage is open, so the key is present in each snapshot.
    nlohmann::json settings = nlohmann::json::object();
    if (auto* storage = engine_.findService<storage::StorageService>(); storage && storage->isOpen())
        for (const auto& [k, v] : storage->settings().entries()) settings[k] = v;
    s["settings"] = std::move(settings);
    nlohmann::json lines = nlohmann::json::array();
    for (const log::Line& l : capture_.takeNew())
        lines.push_back(l.level == log::Level::Error ? "[error] " + l.text : l.text);
    s["log"] = std::move(lines);
    if (hooks_.addReportFields) hooks_.addReportFields(s);
    return s;
}

}  // namespace engine::driver
