#pragma once
// The engine: scenes, the frame loop and the services every frame drives.
//
// One frame, in this order (several game rules depend on it):
//   1. Frame start: the clock moves to this frame's start; FramePhase::HandOver hooks run; work posted
//      by background threads runs; FramePhase::Events hooks run (the platform back-end drains window
//      events).
//      Background requests in a fixed-clock (headless) run: game time moves in exact frames while a
//      request takes real time, so while one is pending the HandOver hooks hold the frame start until
//      it completes or its deadline passes (waiting in real time), and its result runs in this same
//      frame start. A real-clock (window) run does not wait: it keeps drawing frames, and a result
//      runs at the first frame start after it arrived.
//   2. FramePhase::Input hooks (pointer events to widgets, gestures); once more for each further pass
//      of this frame's input (input::InputState splits a frame's events that one snapshot cannot hold,
//      such as a quick tap's press and release).
//   3. beforeFirstFrame of every component that became enabled-and-active and has not started,
//      in the order they were enabled; then everyFrame of every enabled-and-active component that had
//      started before this phase, in scene order (scenes in load order, depth first).
//   4. Due delayed calls (each at most once per frame; calls scheduled in this frame wait for a later
//      one), then stepwise tasks whose waits are over, then FramePhase::Animation hooks (tweens).
//   5. afterFrameUpdates of every enabled-and-active started component; tasks waiting for the end of
//      the frame; deferred destroys; pending scene loads and activations.
//   6. FramePhase::Render hooks (skipped headless unless a capture is asked for).
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_service.h"
#include "engine/core/frame_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/time/frame_clock.h"
#include "engine/time/task_scheduler.h"
#include "engine/time/timer_service.h"

namespace engine::core {

enum class FramePhase { HandOver, Events, Input, Animation, Render };

struct EngineConfig {
    time::ClockMode clockMode = time::ClockMode::Fixed;
    double frameRate = 30;
    uint64_t seed = 0;
    time::FrameClock::Source realTimeSource = {};
};

// A background scene load: built at once, started only when activation is allowed.
class SceneLoad : public time::Operation {
public:
    bool isDone() const override { return done_; }
    bool allowActivation() const { return allowActivation_; }
    void setAllowActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return name_; }
    // 1 once the scene is built and waits for activation or is active.
    float progress() const { return built_ ? 1.0f : 0.0f; }

private:
    friend class Engine;
    std::string name_;
    std::unique_ptr<Scene> scene_;
    bool built_ = false;
    bool allowActivation_ = false;
    bool done_ = false;
};

class Engine {
public:
    using SceneBuilder = std::function<bool(Scene&)>;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (the most recently created one still alive).
    static Engine* current();

    time::FrameClock& clock() { return clock_; }
    const time::FrameClock& clock() const { return clock_; }
    time::TimerService& timers() { return timers_; }
    time::TaskScheduler& tasks() { return tasks_; }
    FrameThreadQueue& frameThreadQueue() { return frameQueue_; }
    Random& random() { return random_; }

    template <class S>
    S& service() {
        auto it = services_.find(typeid(S));
        if (it == services_.end()) {
            auto created = std::make_unique<S>(*this);
            S& ref = *created;
            services_.emplace(typeid(S), std::move(created));
            serviceOrder_.push_back(typeid(S));
            return ref;
        }
        return static_cast<S&>(*it->second);
    }
    template <class S>
    S* findService() {
        auto it = services_.find(typeid(S));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    // Hooks added or removed while a frame runs take effect at its end, as delayed calls scheduled in a
    // frame do: a hook added in a frame first runs in the next one; a removed one never runs again.
    int addPhaseHook(FramePhase phase, std::function<void()> hook);
    void removePhaseHook(int id);
    // Asked after each run of the Input hooks: true when it started another pass of this frame's
    // input, which the hooks then see. Empty: one pass.
    void setInputPasses(std::function<bool()> nextPass) { nextInputPass_ = std::move(nextPass); }

    // --- scenes ---
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // The most recently loaded scene (created empty, named "Untitled", when none is loaded).
    Scene& activeScene();
    // A scene of templates: never started, never unloaded.
    Scene& templateScene();
    // Replaces every loaded scene except the one that survives loads. Inside a frame it happens at
    // the end of the frame; outside a frame at once. False (with an error line) for an unknown name.
    bool loadScene(std::string_view name);
    std::shared_ptr<SceneLoad> loadSceneInBackground(std::string_view name);
    Scene& survivingScene();
    std::vector<Scene*> loadedScenes();

    template <class T>
    T* findFirstActive() {
        for (Scene* s : loadedScenes())
            if (T* t = s->findFirstActive<T>()) return t;
        return nullptr;
    }
    // A path of object names where the first names a root of any loaded scene.
    SceneObject* findPath(std::string_view path);

    // --- frame loop ---
    void step();
    bool inFrame() const { return inFrame_; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Internal: objects and components queue themselves here.
    void deferDestroy(SceneObject& object);
    void deferDestroy(Component& component);
    void queueStart(Component& component);
    void destroyNow(SceneObject& object);

private:
    time::FrameClock clock_;
    time::TimerService timers_;
    time::TaskScheduler tasks_;
    FrameThreadQueue frameQueue_;
    Random random_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<std::type_index> serviceOrder_;

    struct PhaseHook {
        int id;
        FramePhase phase;
        std::function<void()> hook;
        bool removed = false;
    };
    std::vector<PhaseHook> hooks_;
    std::vector<PhaseHook> addedHooks_;  // added during the running frame
    bool hooksRemoved_ = false;          // some entry of hooks_ waits to be erased
    bool stepping_ = false;              // step() runs: hook list changes wait for the frame's end
    int nextHookId_ = 1;
    std::function<bool()> nextInputPass_;

    std::unordered_map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> surviving_;
    std::unique_ptr<Scene> templates_;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<SceneLoad>> backgroundLoads_;

    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<Component*> frameComponents_;  // reused every frame
    bool inFrame_ = false;
    int teardownDepth_ = 0;
    bool quitRequested_ = false;

    Engine* previous_;

    void runHooks(FramePhase phase);
    void applyHookChanges();
    void destroySceneObjects(Scene& scene);
    void runStarts();
    void collectFrameComponents();
    void flushDestroys();
    void destroyComponentNow(Component& component);
    // Tears down every object (disables, runs destroy hooks), then frees them all at once.
    void destroyTogether(std::span<SceneObject* const> objects);
    void tearDown(SceneObject& object);
    void freeTornDown(const std::vector<Ref<SceneObject>>& torn);
    void applySceneLoads();
    void replaceScenes(std::unique_ptr<Scene> next);
    std::unique_ptr<Scene> buildScene(std::string_view name);
};

}  // namespace engine::core
