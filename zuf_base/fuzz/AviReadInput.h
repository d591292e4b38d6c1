#pragma once

// One input of the AVI reader fuzzer, shared with the test that replays kept
// inputs: the bytes are laid down as a file and read the way the picture
// factory and players read one (header, index, every frame, the audio).

#include "UAviFile.h"
#include "UDIB.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct AviReadOutcome
{
    bool header = false;
    bool index = false;
    int framesRead = 0;
    bool soundRead = false;
};

inline AviReadOutcome RunAviReadInput(const uint8_t* data, size_t size, const std::string& path)
{
    AviReadOutcome outcome;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return outcome;
    const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !written)
        return outcome;

    UAviFile avi;
    if (!avi.Open(path.c_str(), true))
        return outcome;
    outcome.header = avi.ReadHeader();
    if (!outcome.header)
        return outcome;
    outcome.index = avi.ReadIndics();
    if (!outcome.index)
        return outcome;
    // A bitmap as large as the header says, when that is a sane size.
    if (UDIB::ImageLength(avi.Width(), avi.Height(), avi.BitCount()) <= 64 * 1024 * 1024)
    {
        UDIB dib(avi.Height(), avi.Width(), avi.BitCount(), nullptr);
        for (int i = 0; i < avi.TotalOfFrames() && i < 16; ++i)
            if (avi.ReadFrame(&dib, i))
                ++outcome.framesRead;
    }
    if (avi.HasAudio())
    {
        std::vector<unsigned char> sound(4096);
        const long length = static_cast<long>(avi.GetWavLength());
        const int len = static_cast<int>(length < 4096 ? length : 4096);
        outcome.soundRead = len > 0 && avi.ReadSound(sound.data(), len, 0);
    }
    return outcome;
}
