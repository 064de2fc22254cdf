#pragma once
// Sound files made on the spot: a steady 16-bit mono tone of a chosen length, so tests know to the
// frame when an effect ends.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace sound_test {

inline constexpr int kToneRate = 8000;

inline void writeTone(const std::filesystem::path& file, double seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * kToneRate);
    const std::uint32_t dataBytes = frames * 2;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kToneRate);
    u32(kToneRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(i % 16 < 8 ? 8000 : -8000));
}

}  // namespace sound_test
