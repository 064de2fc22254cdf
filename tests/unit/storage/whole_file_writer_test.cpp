/*
 * Tests replacing a file's whole content by way of a temporary that is renamed into place. Each
 * test works in a folder of its own, calls replaceWholeFile, and then compares contents and counts
 * entries, since a leftover temporary would show up as one more. The call returns success as a
 * bool and puts the cause of a failure into the shared string reason, which is cleared between
 * failing calls so that an old message can't satisfy a later check.
 */
#include "engine/storage/whole_file_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::storage::replaceWholeFile;
using engine::storage::temporaryNameFor;

namespace {

class WholeFileWriter : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test programs running at the same time out of
        // each other's folders.
        folder_ =
            fs::temp_directory_path() / ("whole_file_writer_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a folder left by an earlier run is emptied first.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
    static std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }
    size_t entries() const {
        // Counts direct children only, and a symbolic link counts as one entry even when it
        // dangles.
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
    }

    fs::path folder_;
    std::string reason;
};

TEST_F(WholeFileWriter, CreatesOrReplacesTheWholeContentAndLeavesNoTemporary) {
    const fs::path file = folder_ / "data.bin";
    ASSERT_TRUE(replaceWholeFile(file, bytes("a longer first content"), reason)) << reason;
    EXPECT_EQ(read(file), "a longer first content");
    // The second text is shorter on purpose: overwriting in place without truncating would leave
    // the tail of the first.
    ASSERT_TRUE(replaceWholeFile(file, bytes("short"), reason)) << reason;
    EXPECT_EQ(read(file), "short");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(WholeFileWriter, WhatLiesAtTheTemporaryNamesIsLeftAloneAndNeverWrittenThrough) {
    const fs::path file = folder_ / "data.bin";
    const fs::path victim = folder_ / "victim";
    write(victim, "keep me");
    // The first three candidate names are taken by a link to a real file, a dangling link and a
    // plain file. The writer has to succeed without using any of them.
    fs::create_symlink(victim, temporaryNameFor(file, 0));
    fs::create_symlink(folder_ / "nowhere", temporaryNameFor(file, 1));  // a dangling link
    write(temporaryNameFor(file, 2), "left by a crash");

    ASSERT_TRUE(replaceWholeFile(file, bytes("new"), reason)) << reason;
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(read(victim), "keep me");
    // Opening the dangling link for writing in the ordinary way would have created its target, so
    // the target's absence shows it was not followed.
    EXPECT_FALSE(fs::exists(folder_ / "nowhere"));
    EXPECT_TRUE(fs::is_symlink(temporaryNameFor(file, 0)));
    EXPECT_EQ(read(temporaryNameFor(file, 2)), "left by a crash");
}

TEST_F(WholeFileWriter, FailsWithAReasonAndLeavesNothingBehind) {
    // The parent folders don't exist and are not made, so no temporary can be created beside the
    // file.
    EXPECT_FALSE(replaceWholeFile((folder_ / "no" / "such" / "file").string(), bytes("x"), reason));
    EXPECT_FALSE(reason.empty());

    // A folder in the file's place cannot be renamed over.
    const fs::path folderInTheWay = folder_ / "taken";
    fs::create_directory(folderInTheWay);
    reason.clear();
    EXPECT_FALSE(replaceWholeFile(folderInTheWay, bytes("x"), reason));
    EXPECT_NE(reason.find("rename"), std::string::npos) << reason;
    // The one entry is the folder "taken" itself.
    EXPECT_EQ(entries(), 1u) << "the temporary is gone";

    reason.clear();
    EXPECT_FALSE(replaceWholeFile("", bytes("x"), reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
