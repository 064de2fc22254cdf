#include "engine/core/engine.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine::core {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config)
    : clock_(config.clockMode, config.frameRate, std::move(config.realTimeSource)),
      timers_(clock_),
      tasks_(clock_),
      random_(config.seed),
      previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    frameQueue_.close();
    // Scenes go first (their components may still use services), then services in reverse order.
    for (auto& s : scenes_) destroySceneObjects(*s);
    if (surviving_) destroySceneObjects(*surviving_);
    scenes_.clear();
    surviving_.reset();
    templates_.reset();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    if (g_current == this) g_current = previous_;
}

Engine* Engine::current() {
    return g_current;
}

int Engine::addPhaseHook(FramePhase phase, std::function<void()> hook) {
    // The running frame walks hooks_: growing it could move the hook that is being called.
    (stepping_ ? addedHooks_ : hooks_).push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void Engine::removePhaseHook(int id) {
    const auto matches = [id](const PhaseHook& h) { return h.id == id; };
    if (!stepping_) {
        std::erase_if(hooks_, matches);
        return;
    }
    // Erasing now would shift the hooks after it under the running walk; marked, it is skipped at once.
    std::erase_if(addedHooks_, matches);
    for (PhaseHook& h : hooks_)
        if (matches(h)) {
            h.removed = true;
            hooksRemoved_ = true;
        }
}

void Engine::runHooks(FramePhase phase) {
    for (PhaseHook& h : hooks_)
        if (h.phase == phase && !h.removed) h.hook();
}

void Engine::applyHookChanges() {
    if (hooksRemoved_) std::erase_if(hooks_, [](const PhaseHook& h) { return h.removed; });
    hooksRemoved_ = false;
    for (PhaseHook& h : addedHooks_) hooks_.push_back(std::move(h));
    addedHooks_.clear();
}

void Engine::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const {
    return builders_.contains(std::string(name));
}

Scene& Engine::activeScene() {
    if (scenes_.empty()) {
        scenes_.push_back(std::make_unique<Scene>("Untitled", this));
        scenes_.back()->start();
    }
    return *scenes_.back();
}

Scene& Engine::templateScene() {
    if (!templates_) templates_ = std::make_unique<Scene>("Templates", this);
    return *templates_;
}

Scene& Engine::survivingScene() {
    if (!surviving_) {
        surviving_ = std::make_unique<Scene>("SurvivesSceneLoads", this);
        surviving_->start();
    }
    return *surviving_;
}

std::vector<Scene*> Engine::loadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    if (surviving_) out.push_back(surviving_.get());
    return out;
}

SceneObject* Engine::findPath(std::string_view path) {
    for (Scene* s : loadedScenes())
        if (SceneObject* o = s->findPath(path)) return o;
    return nullptr;
}

std::unique_ptr<Scene> Engine::buildScene(std::string_view name) {
    auto it = builders_.find(std::string(name));
    if (it == builders_.end()) {
        log::error("unknown scene \"" + std::string(name) + "\"");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(std::string(name), this);
    if (!it->second(*scene)) {
        log::error("scene \"" + std::string(name) + "\" could not be built");
        return nullptr;
    }
    return scene;
}

bool Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        log::error("unknown scene \"" + std::string(name) + "\"");
        return false;
    }
    if (inFrame_) {
        pendingLoad_ = std::string(name);
        return true;
    }
    auto scene = buildScene(name);
    if (!scene) return false;
    replaceScenes(std::move(scene));
    return true;
}

std::shared_ptr<SceneLoad> Engine::loadSceneInBackground(std::string_view name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = std::string(name);
    load->scene_ = buildScene(name);
    if (!load->scene_) {
        load->done_ = true;  // nothing will ever come of it; waiters must not hang
        return load;
    }
    load->built_ = true;
    backgroundLoads_.push_back(load);
    return load;
}

void Engine::destroySceneObjects(Scene& scene) {
    // Last root first, all in one pass: one by one, each would search and shift the list of roots.
    std::vector<SceneObject*> roots;
    roots.reserve(scene.roots_.size());
    for (size_t i = scene.roots_.size(); i-- > 0;) roots.push_back(scene.roots_[i].get());
    destroyTogether(roots);
}

void Engine::replaceScenes(std::unique_ptr<Scene> next) {
    for (auto& s : scenes_) destroySceneObjects(*s);
    scenes_.clear();
    scenes_.push_back(std::move(next));
    scenes_.back()->start();
}

void Engine::applySceneLoads() {
    if (!pendingLoad_.empty()) {
        std::string name = std::move(pendingLoad_);
        pendingLoad_.clear();
        if (auto scene = buildScene(name)) replaceScenes(std::move(scene));
    }
    for (size_t i = 0; i < backgroundLoads_.size(); ++i) {
        auto load = backgroundLoads_[i];
        if (!load->allowActivation_) continue;
        backgroundLoads_.erase(backgroundLoads_.begin() + static_cast<long>(i--));
        replaceScenes(std::move(load->scene_));
        load->done_ = true;
    }
}

void Engine::queueStart(Component& component) {
    startQueue_.emplace_back(&component);
}

void Engine::deferDestroy(SceneObject& object) {
    if (!inFrame_ && teardownDepth_ == 0) {
        destroyNow(object);
        return;
    }
    destroyObjects_.emplace_back(&object);
}

void Engine::deferDestroy(Component& component) {
    if (!inFrame_ && teardownDepth_ == 0) {
        destroyComponentNow(component);
        return;
    }
    destroyComponents_.emplace_back(&component);
}

void Engine::destroyNow(SceneObject& object) {
    SceneObject* one[] = {&object};
    destroyTogether(one);
}

void Engine::destroyTogether(std::span<SceneObject* const> objects) {
    // Destroys asked for by teardown hooks wait until these subtrees are gone: freeing an object of a
    // subtree now would pull it from under this loop.
    ++teardownDepth_;
    std::vector<Ref<SceneObject>> torn;
    torn.reserve(objects.size());
    for (SceneObject* o : objects) {
        if (o->tornDown_ || o->hasTornDownAncestor()) continue;  // gone with an earlier one
        tearDown(*o);
        torn.emplace_back(o);
    }
    freeTornDown(torn);
    if (--teardownDepth_ == 0 && !inFrame_) flushDestroys();
}

void Engine::tearDown(SceneObject& object) {
    object.destroyPending_ = true;
    object.tornDown_ = true;
    // Disabled first (children before the parent's own components is not needed: all go together),
    // then destroyed; freed afterwards with the rest of the batch.
    if (object.isLive() && object.activeInHierarchy()) object.propagateActivation(false);
    std::vector<SceneObject*> stack{&object};
    std::vector<Component*> all;
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) all.push_back(c.get());
        for (auto& ch : o->children_)
            if (!ch->tornDown_) stack.push_back(ch.get());  // one torn earlier in this batch
    }
    for (Component* c : all) {
        c->destroyPending_ = true;
        c->runDestroyed();
    }
}

void Engine::freeTornDown(const std::vector<Ref<SceneObject>>& torn) {
    // Each list of siblings is compacted once, however many of its members go: removing them one by
    // one would search and shift the list for each.
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
    for (const Ref<SceneObject>& ref : torn)
        if (SceneObject* o = ref.get()) lists.push_back(&o->siblings());
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    std::vector<std::unique_ptr<SceneObject>> freed;
    for (auto* list : lists) {
        for (auto& child : *list)
            if (child->tornDown_) freed.push_back(std::move(child));
        std::erase(*list, nullptr);
    }
    freed.clear();
}

void Engine::destroyComponentNow(Component& component) {
    component.destroyPending_ = true;
    component.runDestroyed();
    SceneObject& owner = *component.object_;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Engine::flushDestroys() {
    // Destroy hooks may destroy more; keep going until nothing is queued.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components)
            if (Component* c = ref.get()) destroyComponentNow(*c);
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        std::vector<SceneObject*> batch;
        batch.reserve(objects.size());
        for (auto& ref : objects)
            if (SceneObject* o = ref.get()) batch.push_back(o);
        destroyTogether(batch);
    }
}

void Engine::runStarts() {
    // Starts may enable more components; those start in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (c && c->isActiveAndEnabled() && c->object_->isLive()) c->runStart();
    }
    startQueue_.clear();
}

void Engine::collectFrameComponents() {
    frameComponents_.clear();
    for (auto& s : scenes_) s->collectComponents<Component>(frameComponents_, false);
    if (surviving_) surviving_->collectComponents<Component>(frameComponents_, false);
}

void Engine::step() {
    stepping_ = true;
    inFrame_ = true;
    clock_.beginFrame();
    // 1. frame start
    runHooks(FramePhase::HandOver);
    frameQueue_.drain();
    runHooks(FramePhase::Events);
    // 2. input, in as many passes as this frame's input needs
    runHooks(FramePhase::Input);
    while (nextInputPass_ && nextInputPass_()) runHooks(FramePhase::Input);
    // 3. starts, then updates of components that had started before this phase
    runStarts();
    collectFrameComponents();
    for (Component* c : frameComponents_)
        if (c->started_ && c->isActiveAndEnabled()) c->runEveryFrame();
    // 4. delayed calls, tasks, animation
    timers_.runDue();
    tasks_.resumeDue();
    runHooks(FramePhase::Animation);
    // 5. after-updates, end-of-frame waits, destroys, scene loads
    for (Component* c : frameComponents_)
        if (c->started_ && c->isActiveAndEnabled()) c->runAfterFrameUpdates();
    tasks_.resumeEndOfFrame();
    flushDestroys();
    inFrame_ = false;
    applySceneLoads();
    // 6. render
    runHooks(FramePhase::Render);
    stepping_ = false;
    applyHookChanges();
}

}  // namespace engine::core
