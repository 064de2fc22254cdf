#pragma once
// A multicast event with two kinds of listener: those wired in scene data, which stay for the life of
// the list, and those added by code, which code can remove one by one or all at once. Copies of a
// list (an instantiated object) carry only the scene-wired listeners: code listeners belong to the code
// that added them.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/field_codec_fwd.h"
#include "engine/core/wired_call.h"

namespace engine::ui {

class ListenerList {
public:
    using ListenerId = int;

    ListenerList() = default;
    ListenerList(const ListenerList& other) : sceneListeners_(other.sceneListeners_) {}
    ListenerList& operator=(const ListenerList& other);
    // For a copied subtree: the scene listeners, pointed at the copies of their targets.
    void copyFrom(const ListenerList& other, const core::CopyMap& map);

    ListenerId addListener(std::function<void()> listener);
    void removeListener(ListenerId id);
    void removeAllCodeListeners();
    void addSceneListener(core::WiredCall call);

    size_t codeListenerCount() const { return codeListeners_.size(); }
    size_t sceneListenerCount() const { return sceneListeners_.size(); }

    // Scene listeners first, then code listeners in the order added. A listener added while this runs
    // waits for the next call; one removed while it runs is skipped.
    void invoke();

private:
    struct CodeListener {
        ListenerId id;
        std::shared_ptr<std::function<void()>> call;
    };
    std::vector<core::WiredCall> sceneListeners_;
    std::vector<CodeListener> codeListeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine::ui

// Scene data wires listeners as a list of calls: [{"target": "a/b", "component": "Type", "method": "m"}].
// A call that cannot be resolved is left out (the loader logs it); the others stay wired.
template <>
struct engine::core::FieldCodec<engine::ui::ListenerList> {
    static bool read(engine::ui::ListenerList& out, const nlohmann::json& v,
                     const engine::core::FieldReadContext& ctx);
};
