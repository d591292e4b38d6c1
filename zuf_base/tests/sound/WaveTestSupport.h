/*
 * The piece builders return strings of raw bytes that nest: bodies go into Chunk, the joined
 * chunks go into Riff, and each length field is computed from the string passed in. WriteSamples
 * and ReadSamples go through CWaveFile instead and reinterpret samples as bytes in host order. A
 * failed write is a fatal test failure, while a failed read shows only in the returned format.
 */
#pragma once

// Helpers of the sound tests: little-endian RIFF pieces for hand-made WAV
// files, and writing or reading 16-bit PCM sample files through CWaveFile.

#include "CWaveFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wave_test
{
inline std::string Le32(uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = static_cast<char>(v >> (8 * i));
    return s;
}

inline std::string Le16(uint16_t v)
{
    std::string s(2, '\0');
    s[0] = static_cast<char>(v);
    s[1] = static_cast<char>(v >> 8);
    return s;
}

// Needs four bytes from at onwards. It starts with the highest byte, and the cast to uint8_t keeps
// a byte above 0x7F from being sign-extended over the others.
inline uint32_t ReadLe32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

// Chunks are padded to an even size, but the length field leaves the pad byte out: a body of 3
// bytes gets length 3 and takes 4 + 4 + 3 + 1 = 12 bytes.
inline std::string Chunk(const std::string& id, const std::string& body)
{
    std::string pad = body.size() % 2 ? std::string(1, '\0') : std::string();
    return id + Le32(static_cast<uint32_t>(body.size())) + body + pad;
}

inline std::string PcmFmtBody(uint16_t channels, uint32_t rate, uint16_t bits)
{
    // One frame across all channels: 2 channels of 16 bits give 2 * 16 / 8 = 4 bytes.
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    return Le16(1) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
}

inline std::string Riff(const std::string& chunks)
{
    // The length covers "WAVE" and the chunks, not the 8 bytes of "RIFF" and the length itself.
    return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

inline WAVEFORMATEX Pcm16(uint16_t channels, uint32_t rate)
{
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = 16;
    f.nBlockAlign = static_cast<uint16_t>(channels * 2);
    f.nAvgBytesPerSec = rate * f.nBlockAlign;
    return f;
}

// Writes interleaved 16-bit samples as a PCM file.
inline void WriteSamples(const std::string& path, uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples)
{
    CWaveFile file;
    const WAVEFORMATEX format = Pcm16(channels, rate);
    // A failed ASSERT leaves only this helper; the calling test carries on unless it checks for a
    // fatal failure.
    ASSERT_EQ(file.Open(path.c_str(), &format, CWaveFile::kModeWrite), CWaveFile::kOk) << path;
    uint32_t written = 0;
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    ASSERT_EQ(file.Write(bytes, reinterpret_cast<const uint8_t*>(samples.data()), &written), CWaveFile::kOk);
    ASSERT_EQ(written, bytes);
    ASSERT_EQ(file.Close(), CWaveFile::kOk);
}

struct Samples
{
    WAVEFORMATEX format{};
    std::vector<int16_t> data;
};

// Reads a whole 16-bit file; the format's channel count is 0 when it fails.
inline Samples ReadSamples(const std::string& path)
{
    Samples out;
    CWaveFile file;
    if (file.Open(path.c_str(), nullptr, CWaveFile::kModeRead) != CWaveFile::kOk)
        return out;
    std::vector<uint8_t> bytes(file.GetSize());
    uint32_t read = 0;
    if (file.Read(bytes.data(), file.GetSize(), &read) != CWaveFile::kOk || read != file.GetSize())
        return out;
    // Filled in only after a complete read, so the early returns hand back the zeroed format that
    // marks failure.
    out.format = *file.GetFormat();
    out.data.resize(read / 2);
    std::memcpy(out.data.data(), bytes.data(), out.data.size() * 2);
    return out;
}
} // namespace wave_test
