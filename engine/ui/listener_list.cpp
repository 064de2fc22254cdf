/*
 * Stores and fires two sets of callbacks: calls wired from scene data and functions added by code.
 * Copying and loading replace the scene calls and drop the target's code listeners, while invoke()
 * works from snapshots so that callbacks may edit the list.
 */
#include "engine/ui/listener_list.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"

namespace engine::ui {

ListenerList& ListenerList::operator=(const ListenerList& other) {
    // Without this test, assigning a list to itself would drop its code listeners.
    if (this != &other) {
        sceneListeners_ = other.sceneListeners_;
        codeListeners_.clear();
    }
    return *this;
}

ListenerList::ListenerId ListenerList::addListener(std::function<void()> listener) {
    // Ids count up from 1 and aren't reused after a removal, so a stale id can't remove a later
    // listener.
    const ListenerId id = nextId_++;
    codeListeners_.push_back({id, std::make_shared<std::function<void()>>(std::move(listener))});
    return id;
}

void ListenerList::removeListener(ListenerId id) {
    std::erase_if(codeListeners_, [id](const CodeListener& l) { return l.id == id; });
}

void ListenerList::removeAllCodeListeners() {
    codeListeners_.clear();
}

void ListenerList::copyFrom(const ListenerList& other, const core::CopyMap& map) {
    sceneListeners_.clear();
    for (const core::WiredCall& call : other.sceneListeners_) sceneListeners_.push_back(call.remapped(map));
    codeListeners_.clear();
}

void ListenerList::addSceneListener(core::WiredCall call) {
    if (call) sceneListeners_.push_back(std::move(call));
}

void ListenerList::invoke() {
    // Snapshots keep each call alive while it runs, even if it clears this list.
    const auto scene = sceneListeners_;
    for (const core::WiredCall& call : scene) call();
    // Copies share each function through its pointer, so state captured in a listener carries over
    // between calls.
    const auto code = codeListeners_;
    for (const CodeListener& listener : code) {
        // Checked against the live list: if the first listener removes the second, the second is
        // skipped although the snapshot has it.
        const bool stillListed = std::any_of(codeListeners_.begin(), codeListeners_.end(),
                                             [&](const CodeListener& l) { return l.id == listener.id; });
        if (stillListed && *listener.call) (*listener.call)();
    }
}

}  // namespace engine::ui

bool engine::core::FieldCodec<engine::ui::ListenerList>::read(engine::ui::ListenerList& out,
                                                              const nlohmann::json& v,
                                                              const FieldReadContext& ctx) {
    // Anything but an array fails and leaves the target list untouched. An empty array succeeds
    // and clears it.
    if (!v.is_array()) return false;
    engine::ui::ListenerList wired;
    for (const nlohmann::json& call : v)
        if (core::WiredCall resolved = ctx.resolveMethodCall(call))
            wired.addSceneListener(std::move(resolved));
    out = wired;
    return true;
}
