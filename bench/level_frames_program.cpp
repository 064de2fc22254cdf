// Logic cost of a running attempt at each level, headless: the level is started through the level
// select (the egg level through its own button), given its first valid input so the clock runs, and
// then the engine's step() is timed frame by frame for a whole attempt (6,000 frames). Headless, the
// display draws nothing unless a capture is asked for, so this is logic only. The global operator new
// is replaced by a counting one, so each frame's heap allocations are counted as well.
//
// Prints one JSON object a line per level. With --where LEVEL it prints instead, for that level, the
// call stacks of the allocations made in 300 steady frames (from the 100th after the first input).
#include <cxxabi.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/core/scene_object.h"
#include "engine/driver/object_path.h"
#include "engine/driver/script.h"
#include "engine/driver/scripted_driver.h"
#include "engine/input/input_event.h"
#include "engine/input/input_state.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/rect_transform.h"
#include "src/core/enum_name.h"
#include "src/core/level_manager.h"
#include "src/core/level_type.h"
#include "src/game_setup.h"
#include "src/levels/level_4_boxs.h"
#include "src/levels/level_eggs_item.h"
#include "src/levels/level_fast_number.h"
#include "src/levels/level_number.h"
#include "src/levels/text_button.h"

// --- counting allocator ---------------------------------------------------------------------------

namespace {

// Counts for all threads, so an allocation made elsewhere during a step is charged to that frame.
// Relaxed order is enough, as the number guards no other data.
std::atomic<std::uint64_t> gAllocations{0};

// Call stacks of allocations, recorded only while `recording` is set on the frame thread; kept in
// fixed storage so that recording allocates nothing itself.
constexpr int kStackDepth = 24;
// Room for about 54 stacks in each of the 300 recorded frames. When it is full, allocations are
// still counted but leave no stack.
constexpr int kMaxStacks = 16384;
constexpr int kRecordedFrames = 300;  // of the steady ones, from the first
struct Stack {
    int depth;
    std::array<void*, kStackDepth> frames;
};
std::array<Stack, kMaxStacks> gStacks;
int gStackCount = 0;
// Per thread, so only the thread that runs measure() writes gStacks and gStackCount, which
// therefore need no lock.
thread_local bool recording = false;

void* counted(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (recording && gStackCount < kMaxStacks) {
        recording = false;  // backtrace() may allocate on its first call
        Stack& s = gStacks[static_cast<size_t>(gStackCount++)];
        s.depth = backtrace(s.frames.data(), kStackDepth);
        recording = true;
    }
    // malloc(0) may return null, which would look like a failure here; asking for one byte gives a
    // zero-size new a pointer of its own.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

// Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
// alignment 64 become 128. These allocations are counted but leave no stack, so the --where list
// does not show them.
void* countedAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
// The function is noexcept, so a bad_alloc leaving it would end the program; it is turned into the
// null that nothrow callers test for.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return counted(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return countedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return countedAligned(size, align);
}
// Both malloc and aligned_alloc memory is released with free, so all the delete forms do the same.
// Changing the allocator in one of the new forms means changing its matching deletes too.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

// --- one attempt ----------------------------------------------------------------------------------

namespace {

using game::core::LevelType;

constexpr int kWarmFrames = 100;  // after the first input: press tints and tweens settle
constexpr int kTailFrames = 100;  // before time-up, which starts the result sequence

// One game session and the driver that plays it. The driver is declared after the session, so it
// is destroyed first, also on measure()'s early returns; it is built on the engine the session
// owns.
struct Attempt {
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<engine::driver::ScriptedDriver> driver;
    std::string error;

    engine::core::Engine& engine() { return session->engine(); }
    // Looked up afresh at each call; null while no LevelManager is active.
    game::core::LevelManager* flow() { return engine().findFirstActive<game::core::LevelManager>(); }

    // Runs driver script text to its end, stepping the game as the script asks. On a parse error
    // or a non-zero result it returns false and leaves the reason in `error`, which measure() puts
    // into the level's JSON line.
    bool play(const std::string& script) {
        auto parsed = engine::driver::Script::parse(script);
        std::ostringstream errors;
        if (auto* bad = std::get_if<engine::driver::ScriptError>(&parsed)) {
            error = "script: " + bad->message;
            return false;
        }
        if (driver->run(std::get<engine::driver::Script>(parsed), errors) != 0) {
            error = errors.str();
            if (!error.empty() && error.back() == '\n') error.pop_back();
            return false;
        }
        return true;
    }

    // A tap at the centre of `object`, as the driver taps: down in one frame, up in the next.
    void tap(engine::core::SceneObject& object) {
        // The centre is read below, so the layout is brought up to date first.
        engine().service<engine::ui::CanvasRegistry>().updateLayout();
        auto* rect = object.getComponent<engine::ui::RectTransform>();
        if (!rect) return;
        const auto at = rect->screenCentre();
        auto& input = engine().service<engine::input::InputState>();
        // Down and up go into separate steps, so one tap advances the game by two frames.
        input.queue(engine::input::InputEvent::pointerDown(1, at));
        engine().step();
        input.queue(engine::input::InputEvent::pointerUp(1, at));
        engine().step();
    }
};

template <class L>
L* activeLevel(Attempt& a) {
    return a.engine().findFirstActive<L>();
}

// The grid cell of `level` whose label reads `label`.
template <class L>
engine::core::SceneObject* cellLabelled(L& level, const std::string& label) {
    // Empty references and cells without a text are passed over. The whole label must match, so
    // "1" does not find "10"; the first match wins.
    for (auto& ref : level.tbList)
        if (auto* cell = ref.get(); cell && cell->text && cell->text->text() == label)
            return &cell->sceneObject();
    return nullptr;
}

// The level's first valid input, as a player gives it; false when it could not be given.
bool firstInput(Attempt& a, LevelType type) {
    using namespace game::levels;
    // There is no default case: a level type not listed here ends at the final return and is
    // reported as having no first valid input.
    switch (type) {
        case LevelType::LevelClickOnTheButton:
            return a.play("tap LevelClickOnTheButton/button\n");
        case LevelType::LevelBlewBalloon:
            return a.play("tap LevelBlewBalloon/button\n");
        case LevelType::Level4Boxs: {
            // The entries of ActiveIndexList are positions in tbList, so the first one leads
            // straight to a cell to tap.
            auto* level = activeLevel<Level4Boxs>(a);
            if (!level || level->ActiveIndexList().empty()) return false;
            auto* cell = level->tbList[static_cast<size_t>(level->ActiveIndexList().front())].get();
            if (!cell) return false;
            a.tap(cell->sceneObject());
            return true;
        }
        case LevelType::LevelNumber: {
            auto* level = activeLevel<LevelNumber>(a);
            auto* cell = level ? cellLabelled(*level, std::to_string(level->CurNumber())) : nullptr;
            if (!cell) return false;
            a.tap(*cell);
            return true;
        }
        // CenterTextIndex is a position in queueNumerList, and the number stored there is the
        // label to look for. With index 0 and a queue starting with 7, the cell reading "7" is
        // tapped. An index past the end means there is nothing left to tap.
        case LevelType::LevelFastNumber: {
            auto* level = activeLevel<LevelFastNumber>(a);
            if (!level || level->CenterTextIndex() >= static_cast<int>(level->queueNumerList.size()))
                return false;
            const int wanted = level->queueNumerList[static_cast<size_t>(level->CenterTextIndex())];
            auto* cell = cellLabelled(*level, std::to_string(wanted));
            if (!cell) return false;
            a.tap(*cell);
            return true;
        }
        case LevelType::LevelSameColor:
            return a.play("tap LevelSameColor/tbList\n");
        case LevelType::LevelClock:
            return a.play("circle LevelClock/rotateObject -720 30\n");
        case LevelType::LevelSmall2Big:
            return a.play("pinch 2 20\n");
        case LevelType::LevelBig2Small:
            return a.play("pinch 0.5 20\n");
        case LevelType::LevelGun:
            return a.play("tap LevelGun/gunBtn\n");
        case LevelType::LevelEggs:
            // Eggs come and go at random: wait for one and smash it.
            for (int frame = 0; frame < 300; ++frame) {
                for (int cell = 1; cell <= 9; ++cell) {
                    auto* object = engine::driver::findOne(
                        a.engine(),
                        *engine::driver::ObjectPath::parse("LevelEggs/item" + std::to_string(cell)));
                    auto* item = object ? object->getComponent<LevelEggsItem>() : nullptr;
                    // The tap goes to the item's button, so an egg without one is passed over.
                    if (item && item->itemState == EggsItemState::Egg && item->button) {
                        a.tap(item->button->sceneObject());
                        return true;
                    }
                }
                // Stepped only after all nine cells were looked at without success, so an egg is
                // tapped in the same frame it was found.
                a.engine().step();
            }
            return false;
    }
    return false;
}

// Nearest-rank percentile: the median of 5 values is ceil(2.5) - 1 = index 2, and p = 1 gives the
// largest. p must be above 0, since a rank of 0 would wrap round and be clamped to the last
// element. The vector is taken by value, so sorting leaves the caller's frame order alone.
double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(rank, values.size() - 1)];
}

// The process id keeps runs going on side by side apart. Removing leftovers makes each level start
// without the saved data of the one before.
std::string dataFolder() {
    auto path = std::filesystem::temp_directory_path() / ("ravo_level_frames_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    return path.string();
}

struct LevelEntry {
    int index;  // in the level sequence; -1 for the egg level
    LevelType type;
};

// Runs one attempt; the JSON line of its figures. With `where` the allocations of its steady frames
// are recorded.
nlohmann::json measure(const LevelEntry& entry, int frames, bool where) {
    // Every failure returns early with an "error" entry beside the level and index, in place of
    // the figures.
    nlohmann::json out;
    out["level"] = game::core::enumName(entry.type);
    out["index"] = entry.index;
    const std::string data = dataFolder();
    Attempt a;
    app::Options options;
    options.headless = true;
    options.dataDir = data;
    options.language = "English";
    options.settings = {{"max_level", 10}};  // every level of the select open
    a.session = std::make_unique<app::GameSession>(options);
    std::ostringstream errors;
    if (!a.session->start(errors)) {
        out["error"] = "the game did not start: " + errors.str();
        return out;
    }
    a.driver = std::make_unique<engine::driver::ScriptedDriver>(a.engine(), game::driverHooks(a.engine()));
    a.engine().step();
    const std::string select = "until-state MainUI 10\ntap MainUI/playBtn\nuntil-state LevelUI 10\n";
    const std::string pick = entry.index >= 0
                                 ? "tap LevelUI/startButton[" + std::to_string(entry.index) + "]\n"
                                 : "tap LevelUI/eggsBtn\n";
    if (!a.play(select + pick + "until-state PlayUI 10\nframes 5\n")) {
        out["error"] = "not started: " + a.error;
        return out;
    }
    // The index chose the button and the type says what was expected, so this catches a sequence
    // in main() that no longer matches the game's level select.
    if (auto* flow = a.flow(); !flow || !flow->LevelBase() || flow->LevelBase()->levelType != entry.type) {
        out["error"] = "the level select started another level";
        return out;
    }
    // An input that was delivered but did not start the clock also counts as a failure. In that
    // case `error` is empty, and the message says so.
    if (!firstInput(a, entry.type) || !a.flow()->isPlaying) {
        out["error"] =
            "no first valid input: " + (a.error.empty() ? std::string("the clock did not start") : a.error);
        return out;
    }
    // Headless nothing is drawn unless a capture is asked for: the clock text, which changes every
    // frame, would otherwise be rasterised every frame. The renderer's counters show it.
    const auto* display = a.engine().findService<engine::platform::Display>();
    engine::render::Renderer* renderer = display ? display->renderer() : nullptr;
    out["window"] = renderer && renderer->isWindow();
    // Sum of two running counters; only the difference across the measured frames is reported.
    // Without a renderer it stays 0.
    const auto renderWork = [renderer] {
        return renderer ? renderer->stats().textRenders + renderer->stats().textureUploads : 0;
    };
    const std::uint64_t renderWorkBefore = renderWork();

    std::vector<double> micros;
    std::vector<std::uint64_t> allocs;
    // Reserved up front so that no growing and copying happens between frames. The push_backs lie
    // outside the counter readings in any case.
    micros.reserve(static_cast<size_t>(frames));
    allocs.reserve(static_cast<size_t>(frames));
    const float clockAtStart = a.flow()->curLevelTime;
    for (int f = 0; f < frames; ++f) {
        // With 6,000 frames the steady ones are 100 to 5899, 5,800 in all, and stacks are recorded
        // in 100 to 399.
        const bool steady = f >= kWarmFrames && f < frames - kTailFrames;
        recording = where && steady && f < kWarmFrames + kRecordedFrames;
        // The counter is read outside the two clock readings, so the time covers the step alone.
        const std::uint64_t before = gAllocations.load(std::memory_order_relaxed);
        const auto t0 = std::chrono::steady_clock::now();
        a.engine().step();
        const auto t1 = std::chrono::steady_clock::now();
        const std::uint64_t after = gAllocations.load(std::memory_order_relaxed);
        // Switched off before the bookkeeping below, so that only the step's own allocations are
        // recorded.
        recording = false;
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        allocs.push_back(after - before);
    }
    // Never empty for the frame counts main() lets through: its least, 201, leaves exactly one
    // steady frame.
    std::vector<double> steadyAllocs;
    for (int f = kWarmFrames; f < frames - kTailFrames; ++f)
        steadyAllocs.push_back(static_cast<double>(allocs[f]));
    double total = 0;
    for (double v : steadyAllocs) total += v;
    out["render_work"] = renderWork() - renderWorkBefore;
    out["frames"] = frames;
    out["clock_start"] = clockAtStart;
    out["clock_end"] = a.flow()->curLevelTime;
    // The times cover all frames, warm-up and tail included, while the allocation figures cover
    // the steady ones, except allocs_all_frames_max.
    out["median_us"] = percentile(micros, 0.5);
    out["p99_us"] = percentile(micros, 0.99);
    out["max_us"] = percentile(micros, 1.0);
    out["steady_frames"] = steadyAllocs.size();
    out["allocs_median"] = percentile(steadyAllocs, 0.5);
    out["allocs_mean"] = steadyAllocs.empty() ? 0 : total / static_cast<double>(steadyAllocs.size());
    out["allocs_max"] = percentile(steadyAllocs, 1.0);
    out["allocs_all_frames_max"] = *std::max_element(allocs.begin(), allocs.end());
    // The driver goes before the session whose engine it uses, and the data folder only once the
    // session is gone.
    a.driver.reset();
    a.session.reset();
    std::filesystem::remove_all(data);
    return out;
}

// Takes the name between "(" and "+" and demangles it. A line without a name, such as
// "prog(+0x12)", comes back whole, and a name that does not demangle, such as "main", comes back
// as it is. The offset is dropped, so calls from different places in one function read alike.
std::string demangled(const char* symbol) {
    // "binary(mangled+0x12) [0x…]"
    std::string s(symbol);
    const auto open = s.find('(');
    const auto plus = s.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return s;
    const std::string name = s.substr(open + 1, plus - open - 1);
    int status = 0;
    char* d = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    std::string result = status == 0 && d ? d : name;
    std::free(d);
    return result;
}

// The recorded stacks, alike ones merged, most frequent first; the allocator's own frames dropped.
void printStacks(int steadyFrames) {
    // Keyed by the names, not the addresses, so stacks that differ only in their offsets within
    // the same functions are merged.
    std::map<std::vector<std::string>, int> counts;
    for (int i = 0; i < gStackCount; ++i) {
        const Stack& s = gStacks[static_cast<size_t>(i)];
        // The strings share one malloc block, so a single free releases them all. If it is null,
        // the loop is skipped and the stack counts under an empty list of names.
        char** symbols = backtrace_symbols(s.frames.data(), s.depth);
        std::vector<std::string> names;
        // Starts at 1 because frame 0 is the function that called backtrace(). Frames of operator
        // new are dropped only at the top, while no other name has been kept.
        for (int f = 1; f < s.depth && symbols; ++f) {
            std::string name = demangled(symbols[f]);
            if (names.empty() && name.find("operator new") != std::string::npos) continue;
            names.push_back(std::move(name));
        }
        std::free(symbols);
        ++counts[names];
    }
    std::vector<std::pair<int, std::vector<std::string>>> sorted;
    for (auto& [names, n] : counts) sorted.emplace_back(n, names);
    // Stacks with equal counts come in no particular order.
    std::sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::printf("%d allocations in %d steady frames%s\n", gStackCount, steadyFrames,
                gStackCount >= kMaxStacks ? " (recording full)" : "");
    for (const auto& [n, names] : sorted) {
        // A stack seen 600 times in 300 frames prints as 2.00 a frame.
        std::printf("\n%d x (%.2f a frame):\n", n, static_cast<double>(n) / steadyFrames);
        for (const auto& name : names) std::printf("    %s\n", name.substr(0, 160).c_str());
    }
}

}  // namespace

// Exits with 2 for bad arguments or an unknown level name, and with 1 when the level asked for by
// --where fails. In the full run a failed level shows only as "error" in its own line, and the
// exit code stays 0.
int main(int argc, char** argv) {
    int frames = 6000;
    std::string where;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) {
            // Raised to at least 201, so that one steady frame remains between warm-up and tail.
            // Text that is not a number reads as 0 and ends up there too.
            frames = std::max(kWarmFrames + kTailFrames + 1, std::atoi(argv[++i]));
        } else if (a == "--where" && i + 1 < argc) {
            where = argv[++i];
        } else {
            std::fprintf(stderr, "usage: level_frames_program [--frames N] [--where LEVEL]\n");
            return 2;
        }
    }
    std::vector<LevelEntry> levels;
    // The position in this array is the index of the level's start button in the level select, so
    // the order matters; measure() reports a mismatch as an error.
    const std::array<LevelType, 10> sequence{
        LevelType::LevelClickOnTheButton, LevelType::LevelBlewBalloon, LevelType::Level4Boxs,
        LevelType::LevelNumber,           LevelType::LevelClock,       LevelType::LevelFastNumber,
        LevelType::LevelSameColor,        LevelType::LevelSmall2Big,   LevelType::LevelGun,
        LevelType::LevelBig2Small};
    for (int i = 0; i < static_cast<int>(sequence.size()); ++i)
        levels.push_back({i, sequence[static_cast<size_t>(i)]});
    levels.push_back({-1, LevelType::LevelEggs});

    for (const LevelEntry& entry : levels) {
        const bool recordHere = !where.empty() && game::core::enumName(entry.type) == where;
        if (!where.empty() && !recordHere) continue;
        const nlohmann::json line = measure(entry, frames, recordHere);
        if (recordHere) {
            if (line.contains("error")) std::printf("%s\n", line["error"].get<std::string>().c_str());
            // The number of frames actually recorded, as the divisor for the averages: a run of
            // 250 frames has only 50 steady ones, not 300.
            printStacks(std::min(kRecordedFrames, frames - kWarmFrames - kTailFrames));
            return line.contains("error") ? 1 : 0;
        }
        std::printf("%s\n", line.dump().c_str());
        // Flushed line by line, so that finished levels are already out if a later one crashes or
        // the output goes to a pipe.
        std::fflush(stdout);
    }
    // A matching level returns from inside the loop, so getting here with a name given means that
    // none matched.
    if (!where.empty()) {
        std::fprintf(stderr, "level_frames_program: no level called %s\n", where.c_str());
        return 2;
    }
    return 0;
}
