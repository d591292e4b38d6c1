// Decoding one DICOM JPEG frame through the coders, against DCMTK's own
// IJG decoder on the same frame: a 640x480 RGB baseline frame and a
// 512x512 16-bit lossless frame. Both sides decode into a fresh buffer;
// the coders also copy the result out (Write), as their callers do. The
// "VsDcmtk" benchmarks run both in the same iterations and report "ratio":
// DCMTK's time over the coder's, the coder's speed as a share of DCMTK's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "UDcmJpegBaseLineCoder.h"
#include "UDcmJpegLosslessCoder.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmjpeg/djcparam.h"
#include "dcmtk/dcmjpeg/djdijg16.h"
#include "dcmtk/dcmjpeg/djdijg8.h"
#include "dcmtk/dcmjpeg/djeijg16.h"
#include "dcmtk/dcmjpeg/djeijg8.h"
#include "dcmtk/oflog/oflog.h"

namespace
{

constexpr uint16_t kRgbColumns = 640, kRgbRows = 480;
constexpr uint16_t kWideSide = 512;

DJCodecParameter Parameter()
{
    return DJCodecParameter(ECC_lossyYCbCr, EDC_photometricInterpretation, EUC_never, EPC_default, OFFalse, OFFalse,
                            OFFalse, OFFalse, 0, 0, 0, OFTrue, ESS_422);
}

// An ultrasound-like picture: smooth gradients with speckle.
std::vector<uint8_t> RgbPixels()
{
    std::vector<uint8_t> p(size_t(kRgbColumns) * kRgbRows * 3);
    uint32_t s = 7;
    for (size_t y = 0, i = 0; y < kRgbRows; ++y)
        for (size_t x = 0; x < kRgbColumns; ++x)
            for (int c = 0; c < 3; ++c) {
                s = s * 1103515245u + 12345u;
                p[i++] = uint8_t((x * 200 / kRgbColumns + y * 40 / kRgbRows + c * 10 + ((s >> 16) & 15)) & 0xFF);
            }
    return p;
}

std::vector<uint16_t> WidePixels()
{
    std::vector<uint16_t> p(size_t(kWideSide) * kWideSide);
    uint32_t s = 3;
    for (size_t y = 0, i = 0; y < kWideSide; ++y)
        for (size_t x = 0; x < kWideSide; ++x) {
            s = s * 1103515245u + 12345u;
            p[i++] = uint16_t(x * 90 + y * 30 + ((s >> 16) & 255));
        }
    return p;
}

struct Frames
{
    std::vector<uint8_t> baseline;  // YBR_FULL_422 baseline stream
    std::vector<uint8_t> lossless;  // 16-bit lossless stream

    Frames()
    {
        OFLog::getLogger("dcmtk.dcmjpeg").setLogLevel(OFLogger::OFF_LOG_LEVEL);
        const DJCodecParameter parameter = Parameter();
        Uint8* out = nullptr;
        Uint32 length = 0;
        std::vector<uint8_t> rgb = RgbPixels();
        DJCompressIJG8Bit e8(parameter, EJM_baseline, 90);
        if (e8.encode(kRgbColumns, kRgbRows, EPI_RGB, 3, rgb.data(), out, length).bad())
            std::abort();
        baseline.assign(out, out + length);
        delete[] out;
        std::vector<uint16_t> wide = WidePixels();
        DJCompressIJG16Bit e16(parameter, EJM_lossless, 1, 0);
        if (e16.encode(kWideSide, kWideSide, EPI_Monochrome2, 1, wide.data(), out, length).bad())
            std::abort();
        lossless.assign(out, out + length);
        delete[] out;
    }
};

const Frames& TheFrames()
{
    static const Frames frames;
    return frames;
}

// One of the two frames: its stream, the coders' options for it and the
// size of its decoded pixels.
struct FrameCase
{
    const std::vector<uint8_t>& stream;
    UCODER_OPTION option;
    size_t bytes;
};

FrameCase MakeCase(const std::vector<uint8_t>& stream, COLOR_TYPE color, uint16_t columns, uint16_t rows,
                   uint16_t bits)
{
    FrameCase c{stream, UCODER_OPTION(), size_t(columns) * rows * (bits / 8) * (color == COLOR_MONOCHROME2 ? 1 : 3)};
    c.option.eRawColor = c.option.eCodedColor = color;
    c.option.nColumns = columns;
    c.option.nRows = rows;
    c.option.nBitsAllocated = bits;
    c.option.nBitsStored = bits;
    return c;
}

FrameCase BaselineCase()
{
    return MakeCase(TheFrames().baseline, COLOR_YBR_FULL_422, kRgbColumns, kRgbRows, 8);
}

FrameCase LosslessCase()
{
    return MakeCase(TheFrames().lossless, COLOR_MONOCHROME2, kWideSide, kWideSide, 16);
}

// The coder's decode of the frame into `out`, copied out as its callers do.
template <typename Coder>
bool CoderDecode(Coder& coder, FrameCase& c, std::vector<uint8_t>& out)
{
    coder.SetOption(&c.option);
    coder.Read(c.stream.data(), int32_t(c.stream.size()));
    const bool ok = coder.Decode() == 1 && coder.Write(out.data(), uint32_t(out.size())) == 1;
    benchmark::DoNotOptimize(out.data());
    return ok;
}

// DCMTK's decode of the frame into `out`, with a fresh decoder each time.
template <typename Decoder>
bool DcmtkDecode(const DJCodecParameter& parameter, OFBool isYBR, const FrameCase& c, std::vector<uint8_t>& out)
{
    Decoder decoder(parameter, isYBR);
    const bool ok = decoder.init().good() && decoder.decode(const_cast<Uint8*>(c.stream.data()), Uint32(c.stream.size()),
                                                            out.data(), Uint32(out.size()), OFFalse).good();
    benchmark::DoNotOptimize(out.data());
    return ok;
}

template <typename Coder>
void RunCoder(benchmark::State& state, FrameCase c)
{
    Coder coder;
    std::vector<uint8_t> out(c.bytes);
    for (auto _ : state)
        if (!CoderDecode(coder, c, out))
            state.SkipWithError("decode failed");
}

template <typename Decoder>
void RunDcmtk(benchmark::State& state, const FrameCase& c, OFBool isYBR)
{
    const DJCodecParameter parameter = Parameter();
    std::vector<uint8_t> out(c.bytes);
    for (auto _ : state)
        if (!DcmtkDecode<Decoder>(parameter, isYBR, c, out))
            state.SkipWithError("decode failed");
}

void BM_CoderBaselineRgb640x480(benchmark::State& state)
{
    RunCoder<UDcmJpegBaseLineCoder>(state, BaselineCase());
}
BENCHMARK(BM_CoderBaselineRgb640x480);

void BM_DcmtkBaselineRgb640x480(benchmark::State& state)
{
    RunDcmtk<DJDecompressIJG8Bit>(state, BaselineCase(), OFTrue);
}
BENCHMARK(BM_DcmtkBaselineRgb640x480);

void BM_CoderLossless16Bit512(benchmark::State& state)
{
    RunCoder<UDcmJpegLosslessCoder>(state, LosslessCase());
}
BENCHMARK(BM_CoderLossless16Bit512);

void BM_DcmtkLossless16Bit512(benchmark::State& state)
{
    RunDcmtk<DJDecompressIJG16Bit>(state, LosslessCase(), OFFalse);
}
BENCHMARK(BM_DcmtkLossless16Bit512);

// Times both decoders in the same iterations and reports their ratio.
template <typename Ours, typename Peer>
void CompareSideBySide(benchmark::State& state, Ours ours, Peer peer, double goal = 0.95)
{
    using Clock = std::chrono::steady_clock;
    double oursNs = 0, peerNs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool a = ours();
        const auto t1 = Clock::now();
        const bool b = peer();
        const auto t2 = Clock::now();
        if (!a || !b)
            state.SkipWithError("decode failed");
        oursNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        peerNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["coder_ms"] = oursNs / n / 1e6;
    state.counters["dcmtk_ms"] = peerNs / n / 1e6;
    state.counters["ratio"] = peerNs / oursNs;
    state.counters["goal"] = goal;
}

// Both decoders in the same iterations; their pixels must agree.
template <typename Coder, typename Decoder>
void RunSideBySide(benchmark::State& state, FrameCase c, OFBool isYBR)
{
    Coder coder;
    const DJCodecParameter parameter = Parameter();
    std::vector<uint8_t> ours(c.bytes);
    std::vector<uint8_t> theirs(ours.size());
    CompareSideBySide(
        state, [&] { return CoderDecode(coder, c, ours); },
        [&] { return DcmtkDecode<Decoder>(parameter, isYBR, c, theirs); });
    if (ours != theirs)
        state.SkipWithError("the coder and DCMTK disagree");
}

void BM_BaselineRgb640x480VsDcmtk(benchmark::State& state)
{
    RunSideBySide<UDcmJpegBaseLineCoder, DJDecompressIJG8Bit>(state, BaselineCase(), OFTrue);
}
BENCHMARK(BM_BaselineRgb640x480VsDcmtk);

void BM_Lossless16Bit512VsDcmtk(benchmark::State& state)
{
    RunSideBySide<UDcmJpegLosslessCoder, DJDecompressIJG16Bit>(state, LosslessCase(), OFFalse);
}
BENCHMARK(BM_Lossless16Bit512VsDcmtk);

}  // namespace
