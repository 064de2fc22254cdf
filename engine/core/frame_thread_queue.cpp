#include "engine/core/frame_thread_queue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/log/log.h"

namespace engine::core {

bool FrameThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    pending_.push_back(std::move(work));
    return true;
}

std::size_t FrameThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    // Run outside the lock: work may post more (it lands in the next batch).
    std::size_t ran = 0;
    for (auto& work : batch) {
        if (!work) continue;
        ++ran;
        try {
            work();
        } catch (const std::exception& e) {
            log::error(std::string("frame thread queue: posted work threw: ") + e.what());
        } catch (...) {
            log::error("frame thread queue: posted work threw a non-standard exception");
        }
    }
    return ran;
}

void FrameThreadQueue::close() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(pending_);
    }
    // The dropped work's captures are destroyed here, outside the lock.
}

bool FrameThreadQueue::closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace engine::core
