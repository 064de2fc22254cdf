/*
 * Checks whole-file replacement, size-capped reading, path classification and folder creation
 * against a real file system. Each test gets a folder of its own from the fixture, acts on names
 * inside it, then looks at returned strings, contents and the folder listing. An empty returned
 * string means success and a non-empty one says what went wrong. The fixture's destructor removes
 * the folder, whatever permissions a test left on it.
 */
#include "engine/storage/small_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace engine::storage;

class SmallFile : public ::testing::Test {
protected:
    SmallFile() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string that lives through the call.
        std::string pattern = (fs::temp_directory_path() / "small-file-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
    }
    ~SmallFile() override {
        // With an error code these calls report instead of throwing, which a destructor must not
        // do. Permissions come back first because a folder without write permission can't be
        // emptied.
        std::error_code ec;
        fs::permissions(folder_, fs::perms::owner_all, ec);
        fs::remove_all(folder_, ec);
    }
    std::string at(const std::string& name) const { return (folder_ / name).string(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(folder_))
            out.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared with a list.
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path folder_;
};

TEST_F(SmallFile, ReplacesTheContentAndLeavesNothingElseInTheFolder) {
    std::ofstream(at("other.txt")) << "keep";
    EXPECT_EQ(replaceFileAtomically(at("ravo.txt"), "utid:1"), "");
    EXPECT_EQ(replaceFileAtomically(at("ravo.txt"), "utid:2"), "");
    EXPECT_EQ(readSmallFile(at("ravo.txt"), 100).bytes, "utid:2");
    EXPECT_EQ(names(), (std::vector<std::string>{"other.txt", "ravo.txt"}));
    EXPECT_EQ(readSmallFile(at("other.txt"), 100).bytes, "keep");
}

TEST_F(SmallFile, NeverWritesThroughALinkPlantedAtTheTarget) {
    std::ofstream(at("victim.txt")) << "secret";
    ASSERT_EQ(::symlink(at("victim.txt").c_str(), at("ravo.txt").c_str()), 0);
    // Refused, as anything but a regular file in the target's place is: the link and its target stay.
    EXPECT_EQ(replaceFileAtomically(at("ravo.txt"), "utid:3"), "is not a regular file (a link)");
    EXPECT_EQ(readSmallFile(at("victim.txt"), 100).bytes, "secret");
    EXPECT_TRUE(fs::is_symlink(at("ravo.txt")));
}

TEST_F(SmallFile, AnUnwritableFolderIsReportedAndLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    // Read and execute still allow listing and lookup, but no entry can be created in the folder.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(replaceFileAtomically(at("ravo.txt"), "utid:1"), "");
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_TRUE(names().empty());
}

TEST_F(SmallFile, ReadingRefusesFoldersLongFilesAndMissingOnes) {
    fs::create_directory(at("folder"));
    // One byte over the cap of 100 is refused, while exactly 100 bytes, below, are read whole.
    std::ofstream(at("long.txt")) << std::string(101, 'x');
    std::ofstream(at("fits.txt")) << std::string(100, 'x');
    EXPECT_EQ(readSmallFile(at("folder"), 100).error, "is not a regular file (a folder)");
    EXPECT_EQ(readSmallFile(at("long.txt"), 100).error, "is larger than the limit of 100 bytes");
    EXPECT_FALSE(readSmallFile(at("missing"), 100).bytes);
    EXPECT_NE(readSmallFile(at("missing"), 100).error, "");
    EXPECT_EQ(readSmallFile(at("fits.txt"), 100).bytes->size(), 100u);
    // A plain blocking open of a FIFO waits for a writer, and none ever comes here, so the refusal
    // must arrive without that wait.
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    EXPECT_EQ(readSmallFile(at("pipe"), 100).error, "is not a regular file (a FIFO)");
}

TEST_F(SmallFile, KindsAndFolders) {
    EXPECT_EQ(pathKind(at("nothing")), PathKind::Missing);
    EXPECT_EQ(ensureFolder(at("a/b")), "");
    EXPECT_EQ(pathKind(at("a/b")), PathKind::Folder);
    std::ofstream(at("a/f")) << "";
    EXPECT_EQ(pathKind(at("a/f")), PathKind::File);
    // A regular file can't be a parent, so the folder can't be made and an error text comes back.
    EXPECT_NE(ensureFolder(at("a/f/under-a-file")), "");
}

}  // namespace
