// The SDK's own thread: it sleeps until call() hands it work, runs it, and wakes the caller.
#include "services/sdk_thread/sdk_thread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace services {

struct SdkThread::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    void (*invoke)(void*) = nullptr;
    void* work = nullptr;  // the caller's, alive until the caller is woken
    bool busy = false;     // work is handed over and has not finished
    bool stopping = false;
    std::thread thread;

    void run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return busy || stopping; });
            if (stopping) return;
            lock.unlock();
            invoke(work);
            lock.lock();
            invoke = nullptr;
            work = nullptr;
            busy = false;
            done.notify_all();
        }
    }
};

SdkThread::SdkThread() : worker_(std::make_unique<Worker>()) {
    worker_->thread = std::thread([worker = worker_.get()] { worker->run(); });
}

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
    }
    worker_->wake.notify_all();
    worker_->thread.join();
}

void SdkThread::run(void (*invoke)(void*), void* work) {
    std::unique_lock lock(worker_->mutex);
    worker_->invoke = invoke;
    worker_->work = work;
    worker_->busy = true;
    worker_->wake.notify_all();
    worker_->done.wait(lock, [this] { return !worker_->busy; });
}

}  // namespace services
