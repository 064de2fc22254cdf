/*
 * Posts closures to a queue and runs them with drain, first on a single thread and then with other
 * threads posting at the same time. drain returns how many pieces it took, which the tests use to
 * tell what was waiting. One test goes through Engine::step, which drains the queue as part of a
 * frame. The last tests cover a closed queue and a piece that throws.
 */
#include "engine/core/frame_thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/log/log.h"

namespace {

using engine::core::FrameThreadQueue;

TEST(FrameThreadQueue, DrainRunsPostedWorkInPostOrder) {
    FrameThreadQueue queue;
    std::vector<int> ran;
    // i is captured by value because each piece runs after the loop has moved on. The empty list
    // below shows that post itself runs nothing.
    for (int i = 0; i < 5; ++i) queue.post([&ran, i] { ran.push_back(i); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.drain(), 5u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.drain(), 0u);
}

TEST(FrameThreadQueue, WorkPostedDuringDrainWaitsForNextDrain) {
    FrameThreadQueue queue;
    std::vector<std::string> ran;
    queue.post([&] {
        ran.push_back("first");
        queue.post([&] { ran.push_back("follow-up"); });
    });
    queue.post([&] { ran.push_back("second"); });
    // The drain takes only what was waiting when it began: two pieces now, and the follow-up in
    // the next call. Work that posts itself again therefore cannot keep one drain going for ever.
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(ran.back(), "follow-up");
}

TEST(FrameThreadQueue, PostsFromManyThreadsAllRunOnceInEachThreadsOrder) {
    FrameThreadQueue queue;
    constexpr int kThreads = 4;
    constexpr int kPostsEach = 5000;
    // Written only by drained work, which runs on this thread.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPostsEach; ++i)
                queue.post([&seen, t, i] { seen[static_cast<size_t>(t)].push_back(i); });
            // Counted after the thread's last post, so when the loop below sees all four, nothing
            // more will be posted.
            ++finished;
        });
    }
    // Drain like frames do while the posters are still busy.
    while (finished.load() < kThreads) queue.drain();
    for (auto& poster : posters) poster.join();
    // Pieces posted after the loop's last drain are still waiting, so one more drain is needed
    // before the counts are checked.
    queue.drain();

    // Only the order within a thread is fixed; how the threads mix is left open. A lost piece
    // changes the size, and a repeated or misplaced one breaks the run of values.
    for (int t = 0; t < kThreads; ++t) {
        const auto& values = seen[static_cast<size_t>(t)];
        ASSERT_EQ(values.size(), static_cast<size_t>(kPostsEach)) << "thread " << t;
        for (int i = 0; i < kPostsEach; ++i) ASSERT_EQ(values[static_cast<size_t>(i)], i) << "thread " << t;
    }
}

// A background thread posts while frames run: each piece runs at the start of a frame, before that
// frame's input, and the pieces run in post order.
TEST(FrameThreadQueue, AnEngineRunsBackgroundWorkAtTheStartOfAFrame) {
    engine::core::Engine engine;
    constexpr int kPosts = 2000;
    std::vector<int> ran;  // frame thread only
    bool inputSeen = false;
    bool ranBeforeInput = true;
    // Marks that this frame has reached its input phase. The frame lambda resets the mark before
    // each step, so a piece that finds it set has run too late in its frame.
    engine.addPhaseHook(engine::core::FramePhase::Input, [&] { inputSeen = true; });
    std::atomic<bool> allPosted{false};
    std::thread poster([&] {
        for (int i = 0; i < kPosts; ++i)
            engine.frameThreadQueue().post([&, i] {
                if (inputSeen) ranBeforeInput = false;
                ran.push_back(i);
            });
        // Set after the last post, so once the main loop sees it, a single further frame is enough
        // to run the remainder.
        allPosted = true;
    });
    const auto frame = [&] {
        inputSeen = false;
        engine.step();
    };
    // Frames run while the poster is still busy; the last frame drains whatever it posted last.
    while (!allPosted.load()) frame();
    frame();
    poster.join();
    ASSERT_EQ(ran.size(), static_cast<size_t>(kPosts));
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(ran[static_cast<size_t>(i)], i);
    EXPECT_TRUE(ranBeforeInput);
}

TEST(FrameThreadQueue, CloseDropsPendingAndLaterWork) {
    FrameThreadQueue queue;
    // The use count shows who still holds the closure: the queued copy raises it to 2, and it
    // falls back to 1 once close has destroyed that copy. A refused post must not keep its copy
    // either.
    auto capture = std::make_shared<int>(0);
    int ran = 0;
    EXPECT_TRUE(queue.post([capture, &ran] { ++ran; }));
    queue.close();
    EXPECT_TRUE(queue.closed());
    EXPECT_EQ(capture.use_count(), 1) << "dropped work must release what it captured";
    EXPECT_FALSE(queue.post([capture, &ran] { ++ran; }));
    EXPECT_EQ(capture.use_count(), 1);
    EXPECT_EQ(queue.drain(), 0u);
    EXPECT_EQ(ran, 0);
}

TEST(FrameThreadQueue, ThrowingWorkIsLoggedAndTheRestStillRuns) {
    // Has to exist before the drain to collect the error logged there.
    engine::log::Capture log;
    FrameThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] { ran.push_back(1); });
    queue.post([] { throw std::runtime_error("reply was not JSON"); });
    queue.post([&] { ran.push_back(3); });
    // The piece that throws counts as taken, so the answer is 3 although only two pieces wrote a
    // value. The exception must not leave drain, or the third piece would be skipped.
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(log.errors(),
              (std::vector<std::string>{"frame thread queue: posted work threw: reply was not JSON"}));
}

}  // namespace
