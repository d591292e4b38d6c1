#pragma once

#include "ZufBaseExport.h"

// Mixes two 16-bit PCM WAV files into one, first bringing the one with the
// lower sample rate to the higher rate (through a temporary file in the
// configured location "MIX_WAV_TEMP_PATH"). Mono and stereo inputs; the
// output has the larger channel count, and sums are clamped to 16 bits.
class ZUF_BASE_EXPORT UWavConverter
{
public:
    // False (and no output file) when an input cannot be read, is not 16-bit
    // PCM, the temporary location is not configured, or a step fails.
    bool mix_wav(const char* wav1, const char* wav2, const char* outPath);

private:
    bool resample_wav(const char* source, const char* destination, int newRate);
    bool process_mix(const char* wav1, const char* wav2, const char* outPath);
    bool split_data(int channels, const short* interleaved, int frames, short** planes);
    bool assemble_data(int channels, short** planes, int frames, short* interleaved);
};
