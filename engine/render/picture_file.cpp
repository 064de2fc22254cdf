/*
 * Reads picture files from disk with a size cap and turns them into a size, an Image or pixels in
 * the caller's memory. Both loaders pass the bytes on to the PNG decoder, giving the path as the
 * name for its error lines, so a failed load is logged once, either here or there. pictureSize()
 * does without the decoder and picks the two numbers out of the header bytes itself.
 */
#include "engine/render/picture_file.h"

#include <cstdint>
#include <vector>

#include "engine/base/regular_file.h"
#include "engine/log/log.h"

namespace engine::render {
namespace {

// A file past this is no picture of the game's.
constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

}  // namespace

std::vector<std::uint8_t> colourOnly(const Image& image) {
    const std::vector<std::uint8_t>& rgba = image.pixels();
    std::vector<std::uint8_t> rgb;
    // Three of each four bytes are kept, so 400 bytes of RGBA reserve 300 and the loop never
    // reallocates.
    rgb.reserve(rgba.size() / 4 * 3);
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}

std::optional<PixelSize> pictureSize(const std::string& path) {
    base::FileBytes read = base::readRegularFile(path, kMaxFileBytes);
    if (auto* problem = std::get_if<base::FileProblem>(&read)) {
        log::error("render: cannot load picture " + path + ": " + problem->reason);
        return std::nullopt;
    }
    // The signature, then the IHDR chunk: its width and height as big-endian 32-bit numbers.
    const std::string& bytes = std::get<std::string>(read);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Plain char may be signed, and then 0x89 would compare as a negative number and spoil the
    // shifts below.
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Those 24 bytes are the signature (8), the chunk's length (4), its type at 12, the width at
    // 16 and the height at 20. The length test comes first because compare() throws when its start
    // lies past the end, and byteAt() checks nothing.
    bool isPng = bytes.size() >= 24 && bytes.compare(12, 4, "IHDR") == 0;
    for (std::size_t i = 0; isPng && i < 8; ++i) isPng = byteAt(i) == kSignature[i];
    if (!isPng) {
        log::error("render: cannot load picture " + path + ": not a PNG file");
        return std::nullopt;
    }
    // Bytes 0, 0, 1, 64 give 1 * 256 + 64 = 320.
    const auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{byteAt(at)} << 24) | (std::uint32_t{byteAt(at + 1)} << 16) |
               (std::uint32_t{byteAt(at + 2)} << 8) | std::uint32_t{byteAt(at + 3)};
    };
    const std::uint32_t width = bigEndian(16);
    const std::uint32_t height = bigEndian(20);
    // Tested while still unsigned: a width of 0xFFFFFFFF would turn into -1 as an int and slip
    // under the limit.
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        log::error("render: cannot load picture " + path + ": it is " + std::to_string(width) + "x" +
                   std::to_string(height) + " pixels, not 1 to " + std::to_string(kMaxPictureSide) +
                   " on a side");
        return std::nullopt;
    }
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<Image> loadPicture(const std::string& path) {
    base::FileBytes read = base::readRegularFile(path, kMaxFileBytes);
    if (auto* problem = std::get_if<base::FileProblem>(&read)) {
        log::error("render: cannot load picture " + path + ": " + problem->reason);
        return std::nullopt;
    }
    return decodePng(std::get<std::string>(read), path);
}

bool loadPictureInto(const std::string& path, PixelSize size, std::uint8_t* rgba, int pitch) {
    base::FileBytes read = base::readRegularFile(path, kMaxFileBytes);
    if (auto* problem = std::get_if<base::FileProblem>(&read)) {
        log::error("render: cannot load picture " + path + ": " + problem->reason);
        return false;
    }
    // The decoder checks the picture against size before it writes to rgba.
    return decodePngInto(std::get<std::string>(read), path, size, rgba, pitch);
}

}  // namespace engine::render
