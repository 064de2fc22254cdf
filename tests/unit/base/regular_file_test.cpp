// Files from outside: a FIFO, a link or a folder in a file's place is refused at once (never waited
// on, never followed for a write), a file past its cap is refused, and a replaced file is whole.
#include "engine/base/regular_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "unit/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::base::FileBytes;
using engine::base::FileProblem;
using engine::base::Links;
using test_support::readBytes;
using test_support::TempFolder;
using Kind = FileProblem::Kind;

// One refused read: make builds the path inside the test's own folder, and kind and reason say
// what the read has to answer. make is a plain function pointer, so the lambdas given for it
// cannot capture anything.
struct ReadCase {
    const char* name;
    // Makes what stands at the path under test.
    fs::path (*make)(const TempFolder&);
    Links links;
    Kind kind;
    const char* reason;  // part of the reason
};

// GoogleTest finds this through the argument's namespace and shows the case's name in its messages
// instead of the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class RegularFileRefuses : public testing::TestWithParam<ReadCase> {};

TEST_P(RegularFileRefuses, AtOnceWithAReason) {
    TempFolder folder;
    const fs::path path = GetParam().make(folder);
    FileBytes read = engine::base::readRegularFile(path, 100, GetParam().links);
    // get_if gives null when the read returned text, so the assertion below stops the test before
    // problem is dereferenced.
    auto* problem = std::get_if<FileProblem>(&read);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->kind, GetParam().kind);
    EXPECT_NE(problem->reason.find(GetParam().reason), std::string::npos) << problem->reason;
}

// With Links::Follow the link's target is judged, so a link to a FIFO is reported as a FIFO. With
// Links::Refuse the link itself is the problem, even though its target is an ordinary file. The
// big file has 101 bytes, one more than the cap. The last argument turns each case's name into a
// test name, so the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegularFileRefuses,
    testing::Values(ReadCase{"Missing", [](const TempFolder& f) { return f / "none"; }, Links::Follow,
                             Kind::Missing, "No such file"},
                    // Reading a FIFO with no writer would wait for ever; reading /dev/zero would never end.
                    ReadCase{"Fifo", [](const TempFolder& f) { return f.fifo("pipe"); }, Links::Follow,
                             Kind::NotRegular, "(a FIFO)"},
                    ReadCase{"LinkToFifo", [](const TempFolder& f) { return f.link("zero", f.fifo("pipe")); },
                             Links::Follow, Kind::NotRegular, "(a FIFO)"},
                    ReadCase{"Folder", [](const TempFolder& f) { return f.path(); }, Links::Follow,
                             Kind::NotRegular, "(a folder)"},
                    ReadCase{"LinkWhereLinksAreRefused",
                             [](const TempFolder& f) { return f.link("settings", f.write("victim", "{}")); },
                             Links::Refuse, Kind::NotRegular, "(a link)"},
                    ReadCase{"PastTheCap",
                             [](const TempFolder& f) { return f.write("big", std::string(101, 'x')); },
                             Links::Follow, Kind::TooLarge, "limit of 100 bytes"}),
    [](const testing::TestParamInfo<ReadCase>& c) { return std::string(c.param.name); });

// The cap is inclusive: 100 bytes are read whole under a cap of 100. Neither call passes a Links
// value, so the second one also shows that links are followed by default.
TEST(RegularFile, ReadsAFileUpToTheCapAndThroughALinkWhenAllowed) {
    TempFolder folder;
    const fs::path file = folder.write("exact", std::string(100, 'x'));
    EXPECT_EQ(std::get<std::string>(engine::base::readRegularFile(file, 100)), std::string(100, 'x'));
    const fs::path link = folder.link("link", file);
    EXPECT_EQ(std::get<std::string>(engine::base::readRegularFile(link, 100)).size(), 100u);
}

// A pipe has no size that could be asked for beforehand, so the cap has to hold while the bytes
// arrive: ten are waiting and nine are allowed.
TEST(RegularFile, ReadUpToStopsAStreamPastTheCap) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Ten bytes fit in the pipe's buffer, so this returns without a reader. The write end is
    // closed next, so that a reader would meet the end of the stream instead of waiting for more.
    ASSERT_EQ(::write(ends[1], "0123456789", 10), 10);
    ::close(ends[1]);
    FileBytes read = engine::base::readUpTo(ends[0], 9);
    ::close(ends[0]);
    ASSERT_TRUE(std::holds_alternative<FileProblem>(read));
    EXPECT_EQ(std::get<FileProblem>(read).kind, Kind::TooLarge);
}

// Refusals come back as -1 with the reason in error. The last part opens a path where nothing
// stands yet, which creates the file and gives a descriptor that the caller has to close.
TEST(RegularFile, AppendRefusesALinkAndLeavesItsTargetAlone) {
    TempFolder folder;
    const fs::path victim = folder.write("victim", "precious\n");
    std::string error;
    EXPECT_EQ(engine::base::openForAppend(folder.link("analytics.jsonl", victim), error), -1);
    EXPECT_NE(error.find("(a link)"), std::string::npos) << error;
    EXPECT_EQ(engine::base::openForAppend(folder.fifo("pipe"), error), -1);
    EXPECT_NE(error.find("(a FIFO)"), std::string::npos) << error;
    EXPECT_EQ(readBytes(victim), "precious\n");

    const int fd = engine::base::openForAppend(folder / "log", error);
    ASSERT_GE(fd, 0) << error;
    ::close(fd);
}

TEST(RegularFile, ReplaceWritesTheWholeFileAndLeavesNoTemp) {
    TempFolder folder;
    const fs::path file = folder.write("report.json", "earlier");
    EXPECT_EQ(engine::base::replaceFile(file, "newer"), "");
    EXPECT_EQ(readBytes(file), "newer");
    // The report must be the only name left in the folder, so a temp file left beside it fails
    // here.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "report.json");
}

TEST(RegularFile, ReplaceNeverWritesOverALinkOrADeviceStandIn) {
    TempFolder folder;
    const fs::path victim = folder.write("victim", "precious");
    const fs::path link = folder.link("shot.png", victim);
    EXPECT_NE(engine::base::replaceFile(link, "picture").find("(a link)"), std::string::npos);
    EXPECT_EQ(readBytes(victim), "precious");
    // The victim's bytes alone would not prove a refusal: renaming a new file over the link would
    // leave the victim whole but put a plain file in the link's place.
    EXPECT_TRUE(fs::is_symlink(link));
    // A FIFO can be made without special rights, unlike a device node, and is just as little a
    // regular file.
    const fs::path pipe = folder.fifo("null");
    EXPECT_NE(engine::base::replaceFile(pipe, "picture").find("(a FIFO)"), std::string::npos);
    EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST(RegularFile, ReplaceNamesWhyItFailed) {
    TempFolder folder;
    // An empty answer means success, so a failure has to carry text. The missing parent folder
    // makes the very first step fail, and the answer names that step along with the system's
    // error.
    const std::string problem = engine::base::replaceFile(folder / "no-folder" / "report.json", "x");
    EXPECT_NE(problem.find("create temp file: No such file or directory"), std::string::npos) << problem;
}

}  // namespace
