/*
 * Turns small pictures into pixels and checks what comes back. One test writes an SVG with three
 * zones of 10 by 10, opens it, rasterises it at its own size and samples the middle of each zone.
 * The other puts a FIFO where the picture should be and expects null and one error line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/log.h"
#include "tools/rasterise-art/vector_art.h"
#include "unit/support/temp_folder.h"

using engine::render::Pixel;
using art::VectorArt;

namespace {

// Rasterised art holds straight (not premultiplied) colour: an opaque fill keeps its exact colour, a
// translucent one keeps its colour with its own alpha, and what nothing covers stays clear.
TEST(RenderVectorArt, PixelsHoldStraightColourAtEveryOpacity) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("ravo_vector_art_opacity_" + std::to_string(::getpid()) + ".svg");
    {
        // The inner block closes the stream, so the whole picture is on disk before it is opened.
        std::ofstream out(file);
        out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="10">)"
               R"(<rect x="0" width="10" height="10" fill="#C86432"/>)"
               R"(<rect x="10" width="10" height="10" fill="#C86432" fill-opacity="0.5"/>)"
               R"(</svg>)";
    }
    const auto art = VectorArt::open(file.string());
    std::filesystem::remove(file);
    ASSERT_NE(art, nullptr);
    const auto image = art->rasterise({30, 10});

    EXPECT_EQ(image.at(5, 5), (Pixel{200, 100, 50, 255}));
    // #C86432 is 200, 100, 50; premultiplied by half alpha it would read about 100, 50, 25 here.
    const Pixel half = image.at(15, 5);
    EXPECT_NEAR(half.a, 128, 1);
    EXPECT_NEAR(half.r, 200, 2);
    EXPECT_NEAR(half.g, 100, 2);
    EXPECT_NEAR(half.b, 50, 2);
    EXPECT_EQ(image.at(25, 5).a, 0);
}

}  // namespace

// Opening a FIFO to read normally waits for a writer, so a late check would hang this test rather
// than fail it.
TEST(RenderVectorArt, AFifoInThePicturesPlaceIsRefusedAtOnce) {
    test_support::TempFolder folder;
    engine::log::Capture log;
    EXPECT_EQ(art::VectorArt::open(folder.fifo("art.svg").string()), nullptr);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("is not a regular file (a FIFO)"), std::string::npos) << log.errors()[0];
}
