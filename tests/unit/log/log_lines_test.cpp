// What reaches the log's sinks: valid text whatever the line quoted, and the lines a player must see
// on standard error even with the log off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "engine/base/valid_utf8.h"
#include "engine/log/log.h"
#include "unit/support/temp_folder.h"

namespace {

// Standard error of this process, sent to a file while it lives.
class StderrToFile {
public:
    // Keeps a duplicate of the real standard error before pointing the descriptor at the file. The
    // flush comes first so that text already buffered still goes to the old place.
    explicit StderrToFile(const std::filesystem::path& file) : file_(file) {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        std::FILE* out = std::fopen(file.c_str(), "w");
        ::dup2(::fileno(out), STDERR_FILENO);
        // Only this handle is closed. STDERR_FILENO now refers to the same open file and keeps it
        // open.
        std::fclose(out);
    }
    ~StderrToFile() { restore(); }
    // Flushes pending text into the file, puts the real standard error back and returns what was
    // caught. It may be called more than once: after the first call saved_ is -1, so later calls,
    // including the destructor's, only read the file.
    std::string restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
        return test_support::readBytes(file_);
    }

private:
    std::filesystem::path file_;
    int saved_ = -1;
};

TEST(LogLines, BytesThatAreNotUtf8ReachTheSinksAsReplacementCharacters) {
    engine::log::Capture log;
    engine::log::error("wav: bad chunk \"\xFF\xFE\" in /data/caf\xE9/x.wav");
    ASSERT_EQ(log.errors().size(), 1u);
    // Each of the three bad bytes becomes its own U+FFFD, written EF BF BD, and the text around
    // them is kept.
    EXPECT_EQ(log.errors()[0], "wav: bad chunk \"\xEF\xBF\xBD\xEF\xBF\xBD\" in /data/caf\xEF\xBF\xBD/x.wav");
    EXPECT_TRUE(engine::base::isValidUtf8(log.errors()[0]));
}

TEST(LogLines, AnAlwaysLineReachesStandardErrorWithTheLogOffAndOnceWithItOn) {
    test_support::TempFolder folder;
    {
        StderrToFile err(folder / "off");
        engine::log::Capture log;
        engine::log::setEnabled(false);
        engine::log::errorAlways("settings: cannot save x");
        engine::log::error("not this one");
        // The switch belongs to the whole log, not to this capture, and the second block needs it
        // on.
        engine::log::setEnabled(true);
        EXPECT_EQ(err.restore(), "[error] settings: cannot save x\n");
        EXPECT_TRUE(log.errors().empty()) << "a switched-off log takes nothing";
    }
    {
        StderrToFile err(folder / "on");
        engine::log::Capture log;
        engine::log::errorAlways("settings: cannot save y");
        EXPECT_EQ(err.restore(), "[error] settings: cannot save y\n") << "once, through the stderr sink";
        EXPECT_EQ(log.errors(), std::vector<std::string>{"settings: cannot save y"});
    }
}

TEST(LogLines, AFileSinkNeverWritesThroughAPlantedLink) {
    test_support::TempFolder folder;
    const auto victim = folder.write("victim", "precious");
    auto sink = engine::log::makeFileSink(folder.link("game.log", victim).string());
    engine::log::addSink(sink);
    engine::log::error("a line");
    // Removed before the check, so that the sink gets no lines from later tests.
    engine::log::removeSink(sink);
    EXPECT_EQ(test_support::readBytes(victim), "precious");
}

}  // namespace
