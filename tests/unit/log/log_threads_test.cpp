/*
 * Logs from several threads at once and checks that no line is lost, doubled, torn or moved out of
 * its own thread's order. Each numbered line names its thread and index, so it can be parsed back
 * and held against a counter for that thread. The last test creates and destroys captures while
 * another thread keeps logging.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "unit/game/support/game_test_support.h"

namespace {

constexpr int kThreads = 4;
constexpr int kLinesEach = 200;

std::string lineOf(int thread, int index) {
    return "thread " + std::to_string(thread) + " line " + std::to_string(index);
}

// Runs `body(thread)` on kThreads threads at once and waits for all of them.
template <class Body>
void onThreads(Body body) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(body, t);
    // A std::thread destroyed while still joinable ends the program, so each one is joined before
    // the vector goes.
    for (auto& thread : threads) thread.join();
}

TEST(LogFromThreads, EveryLineReachesACaptureOnceAndInEachThreadsOrder) {
    engine::log::Capture log;
    onThreads([](int t) {
        for (int i = 0; i < kLinesEach; ++i) engine::log::plain(lineOf(t, i));
    });
    // Holds the index due next from each thread. Threads may interleave freely, but within one a
    // lost line shows as a higher index and a doubled one as a lower.
    std::vector<int> next(kThreads, 0);
    for (const std::string& text : log.texts()) {
        int t = 0, i = 0;
        ASSERT_EQ(std::sscanf(text.c_str(), "thread %d line %d", &t, &i), 2) << text;
        ASSERT_EQ(i, next[static_cast<size_t>(t)]++) << text;
    }
    // Catches lines missing at the end of a thread, which the loop cannot notice.
    EXPECT_EQ(next, std::vector<int>(kThreads, kLinesEach));
}

TEST(LogFromThreads, AFileSinkKeepsEveryLineWhole) {
    game_test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "game.log";
    auto sink = engine::log::makeFileSink(file.string());
    engine::log::addSink(sink);
    onThreads([](int t) {
        for (int i = 0; i < kLinesEach; ++i) engine::log::error(lineOf(t, i));
    });
    engine::log::removeSink(sink);
    sink.reset();

    std::ifstream in(file);
    std::vector<int> next(kThreads, 0);
    int count = 0;
    for (std::string text; std::getline(in, text); ++count) {
        int t = 0, i = 0;
        ASSERT_EQ(std::sscanf(text.c_str(), "[error] thread %d line %d", &t, &i), 2) << text;
        // sscanf stops after the second number, so only comparing the whole text reveals something
        // stuck to the end of a line.
        ASSERT_EQ(text, "[error] " + lineOf(t, i));
        ASSERT_EQ(i, next[static_cast<size_t>(t)]++) << text;
    }
    EXPECT_EQ(count, kThreads * kLinesEach);
}

TEST(LogFromThreads, CapturesComeAndGoWhileOtherThreadsLog) {
    std::atomic<bool> done{false};
    std::thread writer([&] {
        while (!done.load()) engine::log::plain("background line");
    });
    for (int round = 0; round < 200; ++round) {
        engine::log::Capture log;
        engine::log::plain("frame line");
        // EXPECT rather than ASSERT, because returning early would skip the join below. contains
        // is used since background lines may land in the same capture.
        EXPECT_TRUE(log.contains("frame line"));
    }
    // Must come before the join, which would otherwise wait forever.
    done = true;
    writer.join();
}

}  // namespace
