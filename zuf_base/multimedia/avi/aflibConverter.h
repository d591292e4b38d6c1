#pragma once

#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

// Sample-rate converter for 16-bit samples: band-limited interpolation with
// a tabulated low-pass filter (small or large), or plain linear
// interpolation. One converter converts one stream; between calls without
// initialize the buffered input tail and the position carry over, so a
// stream may be fed in pieces.
//
// Input and output are channel-planar: channel c's samples start at
// c * inCount in the input and at c * outCount in the output.
class ZUF_BASE_EXPORT aflibConverter
{
public:
    // One filter: the right half (wing) of a symmetric low-pass impulse
    // response with 256 entries per input sample, its differences
    // (entry[i + 1] - entry[i], the last one -entry[last]), the multiplies
    // per output and the unity-gain scale.
    struct FilterTable
    {
        std::vector<int16_t> imp;
        std::vector<int16_t> impD;
        uint16_t nmult;
        uint16_t scale;
        // The same entries by phase: row r holds entries r, r + 256,
        // r + 512, ... (`taps` of them, the wing's length / 256), so the taps
        // of one output lie side by side; the reversed rows hold each row
        // last entry first, for the wing that walks the input backwards.
        std::vector<int16_t> rowImp;
        std::vector<int16_t> rowImpD;
        std::vector<int16_t> revImp;
        std::vector<int16_t> revImpD;
        uint16_t taps;
    };
    static const FilterTable& LargeFilter();
    static const FilterTable& SmallFilter();

    aflibConverter(bool largeFilter, bool linearInterpolation, bool interpolateFilter);
    ~aflibConverter();

    // Restarts the stream: factor = output rate / input rate (greater than 0
    // and at most 65536), fresh zeroed buffers.
    void initialize(double factor, int channels, double volume = 1.0);

    // Converts; returns the output samples made per channel, or -1 on an
    // error (not initialised, bad arguments, or a factor whose filter reach
    // does not fit the input buffers). inCount comes back as the input
    // samples per channel consumed; the caller passes the rest again.
    int resample(int& inCount, int outCount, short* input, short* output);

    // How many output samples per channel the next resample call can make
    // from `inCount` input samples (from the first one not yet consumed)
    // with the filter's whole reach inside them. A caller feeding a stream
    // in pieces asks for no more than this, so no output is computed from
    // samples that have not arrived yet; at the end of the stream it pads
    // the input with silence.
    int outputsFor(int inCount) const;

    aflibConverter(const aflibConverter&) = delete;
    aflibConverter& operator=(const aflibConverter&) = delete;

private:
    int resampleFast(int& inCount, int outCount, const short* input, short* output);
    template <class Kernel>
    int RunPasses(int& inCount, int outCount, const short* input, short* output, int m, int outBuffer, int perPass,
                  int keep, Kernel kernel);
    int resampleWithFilter(int& inCount, int outCount, const short* input, short* output, const FilterTable& filter,
                           uint16_t scale);
    int SrcLinear(const int16_t* x, int16_t* y, uint32_t& time, int count) const;
    int SrcUp(const int16_t* x, int16_t* y, uint32_t& time, int count, const FilterTable& filter,
              uint16_t scale) const;
    int SrcUD(const int16_t* x, int16_t* y, uint32_t& time, int count, const FilterTable& filter,
              uint16_t scale) const;
    int32_t FilterUp(const FilterTable& filter, const int16_t* x, int index, uint16_t phase, int step) const;
    // Both wings' interpolated taps for an upsampling output at `phase`,
    // side by side over the input from the output's position - (taps - 1)
    // on, each tap paired with a 1 (see SrcUp); kept in `slot`.
    const int16_t* UpRow(const FilterTable& filter, uint16_t phase, int slot) const;
    int32_t FilterUD(const FilterTable& filter, const int16_t* x, int index, uint16_t phase, int step,
                     uint16_t stride) const;
    int readData(int inCount, const short* input, int readPos, bool first);
    static int16_t WordToHword(int64_t value, int shift);
    // The filter's reach into the input plus room to creep, in samples.
    double margin() const;
    uint32_t timeStep() const;
    void deleteMemory();
    static int err_ret(const char* text);

    bool mInterpFilter;
    bool mLargeFilter;
    bool mLinear;
    std::vector<std::vector<int16_t>> mInput;
    std::vector<std::vector<int16_t>> mOutput;
    uint32_t mTime = 0;
    double mFactor = 0;
    int32_t mChannels = 0;
    bool mInitial = false;
    double mVolume = 1.0;
    // Input samples per channel taken from the caller's array during the
    // current resample call. Each converter keeps its own, so converters
    // of different streams may run at the same time.
    int mTaken = 0;
    // Upsampling rows made so far, one slot per phase (used when a factor
    // such as 2 meets only a few phases, so each output reads a ready row).
    // The rows depend only on the filter and on mInterpFilter, which stay
    // fixed for a converter.
    struct UpRowCache
    {
        const FilterTable* filter = nullptr;
        int width = 0;
        std::vector<int32_t> keys;
        std::vector<int16_t> pairs;
    };
    mutable UpRowCache mUpRows;
};
