#include "services/sdk_thread/sdk_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

TEST(SdkThread, CallReturnsOnlyOnceItsWorkHasRunAndCallsRunInOrder) {
    services::SdkThread sdk;
    std::vector<int> ran;
    for (int i = 0; i < 50; ++i) {
        sdk.call([&ran, i] {
            // Work that takes a moment: a caller that did not wait would see it unfinished.
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (i % 3)));
            ran.push_back(i);
        });
        ASSERT_EQ(ran.size(), static_cast<std::size_t>(i + 1)) << "call " << i << " returned early";
    }
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[i], i);
}

}  // namespace
