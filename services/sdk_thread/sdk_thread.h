#pragma once
// Where a simulated SDK calls the game back. On the desktop, as on a phone, that is a thread of the
// SDK's own: call() hands it the work and waits until the work has run, so the frame that handed it
// over sees every callback it caused. In a browser an SDK calls back on the page's one thread: call()
// runs the work there and then. Either way the same work runs at the same point of the same frame.
#include <memory>

namespace services {

class SdkThread {
public:
    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // One caller at a time (the frame thread): returns once `work` has run. The work is only referred
    // to, never copied: handing it over allocates nothing, so steady frames stay allocation-free.
    template <class Work>
    void call(Work&& work) {
        auto* target = std::addressof(work);
        run([](void* w) { (*static_cast<decltype(target)>(w))(); },
            const_cast<void*>(static_cast<const void*>(target)));
    }

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;

    void run(void (*invoke)(void*), void* work);
};

}  // namespace services
