// Writes the opening logo clip: make_logo_video OUTPUT.ogv (the game reads resources/Video/logo.ogv).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "logo_animation.h"
#include "theora_writer.h"

// Exits with 2 for wrong usage and 1 when the writer fails; the writer prints its own reasons.
int main(int argc, char** argv) {
    using namespace logo_video;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_logo_video OUTPUT.ogv\n");
        return 2;
    }
    const std::filesystem::path output = argv[1];
    std::error_code error;
    // A bare file name has no parent and skips this. The error is not examined here, because a
    // missing folder makes the writer fail to create the file.
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), error);

    auto writer = TheoraWriter::create(output.string(), {kLogoWidth, kLogoHeight, kLogoFramesPerSecond});
    if (!writer) return 1;
    RgbCanvas canvas(kLogoWidth, kLogoHeight);
    for (int frame = 0; frame < kLogoFrameCount; ++frame) {
        drawLogoFrame(static_cast<double>(frame) / kLogoFramesPerSecond, canvas);
        // The flag is true for frame 59 only and lets the encoder mark the end of the stream.
        if (!writer->addFrame(canvas, frame + 1 == kLogoFrameCount)) return 1;
    }
    // Must come before the size is read, since it writes what is still buffered and closes the
    // file.
    if (!writer->finish()) return 1;
    std::printf("make_logo_video: wrote %s (%d frames, %dx%d at %d fps, %ju bytes)\n",
                output.string().c_str(), kLogoFrameCount, kLogoWidth, kLogoHeight, kLogoFramesPerSecond,
                static_cast<std::uintmax_t>(std::filesystem::file_size(output, error)));
    return 0;
}
