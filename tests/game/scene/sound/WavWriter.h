#pragma once
// Writes a clip as a 16-bit PCM WAV file, so that a person can listen to what the tests made.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/engine/AudioClip.h"

namespace sound_testing {

inline void WriteWav(const std::filesystem::path& path, const platform::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.put(char(v & 0xFF));
        out.put(char(v >> 8));
    };
    const uint32_t bytes = uint32_t(clip.samples().size() * 2);
    const uint16_t channels = uint16_t(clip.channels());
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(uint32_t(clip.sampleRate()));
    u32(uint32_t(clip.sampleRate()) * channels * 2);
    u16(uint16_t(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (int16_t s : clip.samples()) u16(uint16_t(s));
}

}  // namespace sound_testing
