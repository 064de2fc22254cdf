/*
 * Checks Image's pixel arithmetic in memory, then the way pictures travel to disk and back through
 * savePng and loadPicture. The file tests work in a folder of their own and look at what a save
 * leaves there, not just at the picture. Failed loads and saves must answer with nothing or false
 * and log exactly one error, which a log Capture collects.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/log/log.h"
#include "engine/render/image.h"
#include "engine/render/picture_file.h"
#include "unit/render/render_test_support.h"

namespace fs = std::filesystem;
using engine::render::Image;
using engine::render::Pixel;

namespace {

class RenderPictureFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test runs that share the temporary folder apart.
        folder_ =
            fs::temp_directory_path() / ("render_picture_file_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a killed run with the same process id may have left, since one test counts
        // the files in the folder.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

}  // namespace

TEST(RenderImage, ScaledHalfAveragesEachTwoByTwoBlock) {
    Image image(4, 2);
    image.set(0, 0, {0, 0, 0, 255});
    image.set(1, 0, {100, 0, 0, 255});
    image.set(0, 1, {200, 0, 0, 255});
    image.set(1, 1, {100, 40, 0, 255});
    image.set(2, 0, {255, 255, 255, 255});
    image.set(3, 0, {255, 255, 255, 255});
    image.set(2, 1, {255, 255, 255, 255});
    image.set(3, 1, {255, 255, 255, 255});

    const Image half = image.scaledHalf();
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 1);
    // Red is (0 + 100 + 200 + 100) / 4 = 100 and green is (0 + 0 + 0 + 40) / 4 = 10.
    EXPECT_EQ(half.at(0, 0), (Pixel{100, 10, 0, 255}));
    EXPECT_EQ(half.at(1, 0), (Pixel{255, 255, 255, 255}));
}

TEST(RenderImage, ScaledHalfRoundsOddSizesDownButNeverToNothing) {
    // 5 / 2 gives 2 and 3 / 2 gives 1. For a single pixel 1 / 2 would give 0, so the size is held
    // at 1, while an image that was empty to begin with stays empty.
    EXPECT_EQ(Image(5, 3).scaledHalf().width(), 2);
    EXPECT_EQ(Image(5, 3).scaledHalf().height(), 1);
    EXPECT_EQ(Image(1, 1).scaledHalf().width(), 1);
    EXPECT_EQ(Image(1, 1).scaledHalf().height(), 1);
    EXPECT_TRUE(Image().scaledHalf().empty());
}

TEST(RenderImage, GreyscaledIsTheLuminanceOfTheTintedPixelWithAlphaKept) {
    Image image(1, 1);
    image.set(0, 0, {200, 100, 50, 128});
    // Tinting halves red first: 0.299 * 100 + 0.587 * 100 + 0.114 * 50 = 94.3.
    const Pixel grey = image.greyscaled({0.5f, 1, 1, 1}).at(0, 0);
    EXPECT_EQ(grey, (Pixel{94, 94, 94, 128}));
}

TEST(RenderImage, PixelBufferOfTheWrongLengthGivesAnEmptyImage) {
    // Four bytes a pixel make 2 x 2 x 4 = 16, so 15 is one short.
    EXPECT_TRUE(Image(2, 2, std::vector<std::uint8_t>(15)).empty());
    EXPECT_FALSE(Image(2, 2, std::vector<std::uint8_t>(16)).empty());
}

TEST_F(RenderPictureFile, SavedPngLoadsBackPixelForPixelAndLeavesNoTemporaryFile) {
    Image image(3, 2);
    image.set(0, 0, {255, 0, 0, 255});
    image.set(1, 0, {0, 255, 0, 128});
    image.set(2, 0, {0, 0, 255, 1});
    // A trip through premultiplied colour would show here: with alpha 78, red 12 would become 4
    // and come back as 13.
    image.set(0, 1, {12, 34, 56, 78});
    const std::string path = (folder_ / "shot.png").string();

    ASSERT_TRUE(engine::render::savePng(image, path));
    const auto loaded = engine::render::loadPicture(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, image);
    // Counts the folder's entries; the one allowed is shot.png itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(RenderPictureFile, SavingReplacesAnExistingFileWhole) {
    const std::string path = (folder_ / "shot.png").string();
    Image first(8, 8);
    first.fill({1, 2, 3, 255});
    // Smaller than the first picture, so anything left over from that one would show in the size
    // or the pixels.
    Image second(2, 2);
    second.fill({9, 8, 7, 255});
    ASSERT_TRUE(engine::render::savePng(first, path));
    ASSERT_TRUE(engine::render::savePng(second, path));
    // An empty optional never equals an image, so a failed load fails this check too.
    EXPECT_EQ(engine::render::loadPicture(path), second);
}

TEST_F(RenderPictureFile, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
    const std::string path = (folder_ / "shot.png").string();
    const fs::path victim = folder_ / "victim.txt";
    { std::ofstream(victim) << "keep me"; }
    // The first temporary name the writer tries.
    const fs::path planted = path + ".tmp-" + std::to_string(::getpid()) + "-0";
    // The planted name has to follow the writer's own naming pattern, or the test would pass
    // without the link ever being in the way. Writing through it would overwrite victim.txt, and
    // the save must still succeed without using this name.
    fs::create_symlink(victim, planted);
    Image image(2, 2);
    image.fill({9, 8, 7, 255});

    ASSERT_TRUE(engine::render::savePng(image, path));
    EXPECT_EQ(engine::render::loadPicture(path), image);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_TRUE(fs::is_symlink(planted)) << "left as it was";
}

TEST_F(RenderPictureFile, SavingIntoAMissingFolderFailsWithOneErrorLine) {
    engine::log::Capture log;
    Image image(2, 2);
    EXPECT_FALSE(engine::render::savePng(image, (folder_ / "no" / "such" / "shot.png").string()));
    EXPECT_EQ(log.errors().size(), 1u);
}

// 68 bytes that declare 65535 x 65535 pixels: refused from the header, before 16 GiB are asked for.
TEST(RenderPictureFileLoad, HugeDimensionsAreRefusedBeforeAnyAllocation) {
    engine::log::Capture log;
    EXPECT_FALSE(engine::render::loadPicture(render_test::fixture("huge_dimensions.png")).has_value());
    ASSERT_EQ(log.errors().size(), 1u);
    // The wording tells this refusal apart from that of a damaged file, which would also answer
    // with no picture.
    EXPECT_NE(log.errors()[0].find("65535x65535 pixels, more than 8192 on a side"), std::string::npos)
        << log.errors()[0];
}

TEST_F(RenderPictureFile, AScreenshotNeverReplacesALinkOrAFifo) {
    const fs::path victim = folder_ / "victim";
    std::ofstream(victim) << "precious";
    fs::create_symlink(victim, folder_ / "link.png");
    ASSERT_EQ(::mkfifo((folder_ / "fifo.png").c_str(), 0644), 0);
    Image image(2, 2);
    for (const char* name : {"link.png", "fifo.png"}) {
        // A fresh capture for each name, so that the count of one holds for each save by itself.
        engine::log::Capture log;
        EXPECT_FALSE(engine::render::savePng(image, (folder_ / name).string())) << name;
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("is not a regular file"), std::string::npos) << log.errors()[0];
        engine::log::Capture loading;
        // An ordinary open of a FIFO for reading blocks until somebody opens it for writing.
        // Nobody does here, so a loader that did not allow for this would hang the test.
        EXPECT_FALSE(engine::render::loadPicture((folder_ / name).string()).has_value()) << "never waits";
    }
    // Looks at the link and not at its target: a rename over the link would have left the victim's
    // text intact and still replaced the link.
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.png"));
    EXPECT_TRUE(fs::is_fifo(folder_ / "fifo.png"));
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
}

TEST(RenderPictureFileLoad, MissingOrCorruptFileAnswersNoneWithOneErrorLine) {
    for (const char* name : {"no_such_picture.png", "corrupt.png"}) {
        SCOPED_TRACE(name);
        engine::log::Capture log;
        EXPECT_FALSE(engine::render::loadPicture(render_test::fixture(name)).has_value());
        ASSERT_EQ(log.errors().size(), 1u);
        // The caller gets only an empty optional, so the log line has to say which file it was.
        EXPECT_NE(log.errors()[0].find(name), std::string::npos);
    }
}
