#pragma once
// Multicast callback lists that scene data wires to component methods, and the six kinds the game
// declares. Two kinds of listener:
//   - wired in scene data as [{"target": "a/b", "component": "Type", "method": "Name"}]: the registry's
//     methods take no argument, so a wired call of a typed list drops the list's arguments; a wired
//     call does nothing once its component is gone;
//   - added by code with the list's argument types, removable by the id that AddListener answers.
// Copies (an instantiated object) carry only the wired listeners: code listeners belong to the code
// that added them.
#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/scene_object.h"

namespace game::foundation {

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    using ListenerId = int;

    CallbackList() = default;
    CallbackList(const CallbackList& other) : wired_(other.wired_) {}
    CallbackList& operator=(const CallbackList& other) {
        if (this != &other) {
            wired_ = other.wired_;
            code_.clear();
        }
        return *this;
    }

    ListenerId AddListener(Callback callback) {
        const ListenerId id = nextId_++;
        code_.push_back({id, std::make_shared<Callback>(std::move(callback))});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(code_, [id](const CodeListener& l) { return l.id == id; });
    }
    void RemoveAllListeners() { code_.clear(); }
    void AddWiredCall(std::function<void()> call) {
        wired_.push_back(std::make_shared<std::function<void()>>(std::move(call)));
    }

    size_t WiredCallCount() const { return wired_.size(); }
    size_t ListenerCount() const { return code_.size(); }

    // Wired calls first, then code listeners in the order added. A listener added meanwhile waits for
    // the next call; one removed meanwhile is skipped.
    void Invoke(Args... args) const {
        const auto wired = wired_;  // the snapshots keep each call alive even if a call clears the list
        for (const auto& call : wired)
            if (*call) (*call)();
        const auto code = code_;
        for (const CodeListener& listener : code) {
            const bool stillListed = std::any_of(code_.begin(), code_.end(),
                                                 [&](const CodeListener& l) { return l.id == listener.id; });
            if (stillListed && *listener.call) (*listener.call)(args...);
        }
    }

private:
    struct CodeListener {
        ListenerId id;
        std::shared_ptr<Callback> call;
    };
    std::vector<std::shared_ptr<std::function<void()>>> wired_;
    std::vector<CodeListener> code_;
    ListenerId nextId_ = 1;
};

using VoidEvent = CallbackList<>;
using BoolEvent = CallbackList<bool>;
using FloatEvent = CallbackList<float>;
using IntEvent = CallbackList<int>;
// A transform is a scene object's placement, so these pass the scene object.
using TransformEvent = CallbackList<engine::core::SceneObject*>;
using TransformTransformEvent = CallbackList<engine::core::SceneObject*, engine::core::SceneObject*>;

}  // namespace game::foundation

// A call that cannot be resolved is left out (the loader logs it); the others stay wired.
template <class... Args>
struct engine::core::FieldCodec<game::foundation::CallbackList<Args...>> {
    static bool read(game::foundation::CallbackList<Args...>& out, const nlohmann::json& v,
                     const FieldReadContext& ctx) {
        if (!v.is_array()) return false;
        game::foundation::CallbackList<Args...> wired;
        for (const nlohmann::json& call : v)
            if (engine::core::WiredCall resolved = ctx.resolveMethodCall(call))
                wired.AddWiredCall(std::function<void()>(std::move(resolved)));
        out = wired;
        return true;
    }
};
