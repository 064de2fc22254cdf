// The page's one thread: a browser SDK's callbacks come from the page's event loop, which here is the
// frame loop that calls call().
#include "services/sdk_thread/sdk_thread.h"

namespace services {

struct SdkThread::Worker {};

SdkThread::SdkThread() = default;

SdkThread::~SdkThread() = default;

void SdkThread::run(void (*invoke)(void*), void* work) {
    invoke(work);
}

}  // namespace services
