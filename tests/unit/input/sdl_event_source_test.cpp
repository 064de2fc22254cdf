/*
 * Feeds hand-built SDL events through a real queue and checks what the engine's InputState and
 * quit flag report after a step. The helpers fill in an SDL_Event and push it; the tests look at
 * the result only after engine.step(), so pushes made before the same step belong to one frame.
 * SDL video and the window must exist first, because finger, mouse button and window events carry
 * the window's ID and finger positions are scaled by its 320 by 240 size. The engine is a fixture
 * member, so it is built before SetUp and destroyed after TearDown.
 */
#include "engine/platform/event_source.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

using engine::core::Engine;
using engine::core::Vec2;
using engine::input::InputState;
using engine::input::kMousePointer;
using engine::input::PointerPhase;
using engine::platform::EventSource;

namespace {

// A real SDL event queue and window on the dummy video driver: no screen needed.
class InputSdlEventSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is saved before it is overwritten; SDL reads the variable when the video
        // subsystem starts, so the change has to come before SDL_InitSubSystem.
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) previousDriver_ = driver;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("input", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        SDL_PumpEvents();
        // Creating the window queues events of its own. Dropping them here gives the test an empty
        // queue to push into.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        source = &engine.service<EventSource>();
    }
    void TearDown() override {
        // TearDown also runs after a SetUp that stopped early, so the window may still be null. It
        // has to go before the video subsystem it belongs to.
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (previousDriver_.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", previousDriver_.c_str(), 1);
    }

    // SDL copies the event into its queue, so a caller may alter and push the same one again. The
    // result is 1 only when the event was really queued; a filtered one gives 0.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches. The default device
    // only has to differ from SDL_MOUSE_TOUCHID, which marks touches made from a mouse.
    void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = SDL_GetWindowID(window_);
        push(e);
    }
    void mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.button.type = type;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.key.type = type;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        push(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(window_);
        push(e);
    }

    Engine engine;
    InputState& input = engine.service<InputState>();
    EventSource* source = nullptr;
    SDL_Window* window_ = nullptr;
    std::string previousDriver_;
};

TEST_F(InputSdlEventSourceTest, FingersArePixelsOfTheWindowWithSmallIds) {
    finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 42, 1.0f, 1.0f);
    engine.step();
    ASSERT_EQ(input.pointers().size(), 2u);
    EXPECT_EQ(input.pointers()[0].id, 0);
    // 0.5 of 320 is 160 and 0.25 of 240 is 60. The ids count up from 0 in order of touch, whatever
    // SDL's own finger ids are.
    EXPECT_EQ(input.pointers()[0].position, (Vec2{160, 60}));
    EXPECT_EQ(input.pointers()[1].id, 1);
    EXPECT_EQ(input.pointers()[1].position, (Vec2{320, 240}));

    finger(SDL_FINGERMOTION, 42, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
    engine.step();
    EXPECT_EQ(input.pointer(1)->position, (Vec2{80, 120}));
    // A lifted finger can still be looked up in the frame of its lift, with phase Ended.
    EXPECT_EQ(input.pointer(0)->phase, PointerPhase::Ended);

    finger(SDL_FINGERDOWN, 77, 0, 0);  // the freed id is handed out again
    engine.step();
    ASSERT_NE(input.pointer(0), nullptr);
    EXPECT_EQ(input.pointer(0)->phase, PointerPhase::Began);
}

TEST_F(InputSdlEventSourceTest, EventsSdlMadeUpFromTheOtherDeviceAreIgnored) {
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    engine.step();
    EXPECT_TRUE(input.pointers().empty());

    // A real mouse press does arrive, so the empty list above comes from the device ids and not
    // from mouse input being dropped altogether.
    mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    engine.step();
    ASSERT_NE(input.pointer(kMousePointer), nullptr);
    EXPECT_EQ(input.pointer(kMousePointer)->position, (Vec2{10, 20}));
}

TEST_F(InputSdlEventSourceTest, WheelCountsNotchesAwayFromThePlayer) {
    SDL_Event e{};
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    e.wheel.preciseY = 2;
    // Flipped means the sign of y is reversed, so 2 has to come out as -2.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    push(e);
    engine.step();
    EXPECT_EQ(input.wheelDelta(), -2.0f);
}

TEST_F(InputSdlEventSourceTest, KeysGoByNameAndRepeatsAreNoNewPresses) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_a);
    engine.step();
    EXPECT_TRUE(input.keyPressed("Escape"));
    EXPECT_TRUE(input.keyPressed("A"));

    key(SDL_KEYDOWN, SDLK_SPACE);
    key(SDL_KEYUP, SDLK_SPACE);  // tapped within the frame: pressed and released in it
    key(SDL_KEYUP, SDLK_ESCAPE);
    engine.step();
    EXPECT_TRUE(input.keyPressed("Space"));
    EXPECT_TRUE(input.keyReleased("Space"));
    EXPECT_TRUE(input.keyReleased("Escape"));
    EXPECT_FALSE(input.keyDown("Escape"));
    EXPECT_TRUE(input.keyDown("A"));

    // The system repeating a held key: no new press, but a stroke for a field that holds the keys.
    const int field = input.holdKeyboard();
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE, 1);
    key(SDL_KEYDOWN, SDLK_BACKSPACE, 1);
    engine.step();
    // One press and two repeats in the frame make three strokes.
    EXPECT_EQ(input.keyStrokes(field, "Backspace"), 3);
    key(SDL_KEYDOWN, SDLK_BACKSPACE, 1);
    engine.step();
    EXPECT_FALSE(input.keyPressed(field, "Backspace"));
    // The count starts afresh each frame: the lone repeat gives 1, not 4, and is no press.
    EXPECT_EQ(input.keyStrokes(field, "Backspace"), 1);
}

TEST_F(InputSdlEventSourceTest, QuitStopsTheEngine) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    engine.step();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(InputSdlEventSourceTest, LosingFocusCancelsEveryFinger) {
    finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f);
    finger(SDL_FINGERDOWN, 6, 0.2f, 0.2f);
    engine.step();
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    engine.step();
    // Cancelled fingers stay listed for this frame; without the size check the loop could pass on
    // an empty list.
    ASSERT_EQ(input.pointers().size(), 2u);
    for (const auto& p : input.pointers()) EXPECT_EQ(p.phase, PointerPhase::Cancelled);
}

TEST_F(InputSdlEventSourceTest, ResizeIsReportedInPixels) {
    std::pair<int, int> reported{};
    source->setResizeHandler([&](int w, int h) { reported = {w, h}; });
    SDL_SetWindowSize(window_, 400, 300);
    // The pushed event leaves data1 and data2 at zero, so 400 by 300 has to be read from the
    // window itself.
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    engine.step();
    EXPECT_EQ(reported, (std::pair{400, 300}));
}

}  // namespace

TEST_F(InputSdlEventSourceTest, TextAnInputMethodComposedArrivesAsTextOfThatFrameOnly) {
    SDL_Event e{};
    e.text.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "礼包");
    push(e);
    // Both texts fall into one frame and must be joined in the order they were pushed.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "A1");
    push(e);
    engine.step();
    EXPECT_EQ(input.textEntered(), "礼包A1");
    engine.step();
    EXPECT_EQ(input.textEntered(), "");
}
