// Picture files: decodePng on arbitrary bytes. A picture it accepts has the pixels its size says and
// stays within the size bound; whatever it refuses costs one error line, never a large allocation.
#include "engine/render/picture_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::quietLog(), true);
    (void)quiet;
    const auto picture = engine::render::decodePng(fuzz::asText(data, size), "fuzz input");
    if (!picture) return 0;
    fuzz::require(picture->width() > 0 && picture->height() > 0, "an accepted picture has no pixels");
    fuzz::require(static_cast<unsigned>(picture->width()) <= engine::render::kMaxPictureSide &&
                      static_cast<unsigned>(picture->height()) <= engine::render::kMaxPictureSide,
                  "an accepted picture is larger than the bound");
    fuzz::require(picture->pixels().size() == static_cast<std::size_t>(picture->width()) *
                                                  static_cast<std::size_t>(picture->height()) * 4,
                  "the pixels do not match the size");
    return 0;
}
