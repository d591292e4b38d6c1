// Decoding one RLE frame, 640 x 480 RGB and 512 x 512 16-bit monochrome,
// with our RLE coder against DCMTK's own RLE frame decoder on the same
// fragments. Frames per second are the items per second; the goal is at
// least 1.5 times DCMTK's rate.

#include "PairedBench.h"
#include "UDcmRLECoder.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcrleccd.h>
#include <dcmtk/dcmdata/dcrlecp.h>
#include <dcmtk/dcmdata/dcrlerp.h>
#include <dcmtk/dcmdata/dcrleerg.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmdata/dcpixseq.h>
#include <dcmtk/dcmdata/dcpxitem.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// An ultrasound-like frame: a black surround with a fan of speckle, and a
// few flat overlay bands (text and scale bars) that make long runs.
Bytes MakeRgb(int w, int h)
{
    // The fixed seed gives the same frame on every run, so results from different runs can be
    // compared.
    Bytes p(static_cast<size_t>(w) * h * 3, 0);
    std::mt19937 rng(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // The tip of the fan lies on the centre column, 40 rows above the picture, and the
            // angle a is measured from straight down, so 0 is the middle of the fan.
            const double dx = x - w / 2.0, dy = y + 40.0;
            const double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dx, dy);
            unsigned char v = 0;
            // For h = 480 the centre column is lit from y = 21 (r = 61) to y = 429 (r = 469), and
            // the fan opens 0.6 rad to either side. Brightness falls with r: just past r = 60 it
            // is at most about 40 + 103 + 63 = 206, so the cap at 255 is only a guard. rng()
            // advances for lit pixels alone.
            if (r > 60 && r < h - 10 && std::fabs(a) < 0.6)
                v = static_cast<unsigned char>(std::min(255.0, 40 + 120 * std::exp(-r / 400) + (rng() % 64)));
            unsigned char* px = &p[(static_cast<size_t>(y) * w + x) * 3];
            px[0] = px[1] = px[2] = v;
            // Drawn after the speckle so that it wins where they overlap. The comma keeps all
            // three channel writes under the one if; a semicolon there would paint px[2]
            // everywhere.
            if (y < 20 && x > 20 && x < 300)
                px[0] = px[1] = 230, px[2] = 40; // coloured caption band
        }
    return p;
}

Bytes MakeMono16(int w, int h)
{
    Bytes p(static_cast<size_t>(w) * h * 2, 0);
    std::mt19937 rng(9);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // A disc of radius 230 around the centre; the zero background gives long runs. Values
            // inside lie between 1000 - 600 = 400 and 1000 + 600 + 39 = 1639, which fits the 12
            // stored bits declared for 16-bit frames.
            const double dx = x - w / 2.0, dy = y - h / 2.0;
            unsigned v = 0;
            if (dx * dx + dy * dy < 230.0 * 230.0)
                v = static_cast<unsigned>(1000 + 600 * std::sin(x / 23.0) * std::cos(y / 31.0) + (rng() % 40));
            // Low byte first: 1639 (0x0667) is stored as 0x67, 0x06. PeerFrame reads this buffer
            // as Uint16 words, which gives the same values on a little-endian host.
            p[2 * (static_cast<size_t>(y) * w + x)] = static_cast<unsigned char>(v);
            p[2 * (static_cast<size_t>(y) * w + x) + 1] = static_cast<unsigned char>(v >> 8);
        }
    return p;
}

// One frame compressed by DCMTK's RLE encoder, kept with its data set for
// DCMTK's decoder.
struct PeerFrame
{
    // Owns the data set and, through it, the sequence that seq points to, so it must outlive any
    // use of seq.
    DcmFileFormat file;
    DcmPixelSequence* seq = nullptr;
    // A copy of the compressed bytes, the input for our coder; DCMTK's decoder reads from seq
    // instead.
    Bytes fragment;
    // bits counts one sample, not one pixel: an RGB frame has samples = 3 and bits = 8.
    int rows = 0, columns = 0, samples = 1, bits = 8;
    // Set as the constructor's last step, so any early return leaves it false; the benchmarks
    // check it before they touch seq or fragment.
    bool ok = false;

    // Describes raw as an uncompressed image, lets DCMTK compress it in place, then takes out the
    // sequence and its first fragment. raw must hold w * h * samplesPerPixel samples of
    // bitsAllocated bits.
    PeerFrame(const Bytes& raw, int w, int h, int samplesPerPixel, int bitsAllocated)
        : rows(h), columns(w), samples(samplesPerPixel), bits(bitsAllocated)
    {
        // Has to come before chooseRepresentation, which finds the RLE encoder among the
        // registered codecs.
        DcmRLEEncoderRegistration::registerCodecs();
        DcmDataset* ds = file.getDataset();
        ds->putAndInsertString(DCM_SOPClassUID, UID_SecondaryCaptureImageStorage);
        ds->putAndInsertString(DCM_SOPInstanceUID, "1.2.826.0.1.3680043.2.1143.9.1");
        ds->putAndInsertUint16(DCM_Rows, static_cast<Uint16>(h));
        ds->putAndInsertUint16(DCM_Columns, static_cast<Uint16>(w));
        ds->putAndInsertUint16(DCM_SamplesPerPixel, static_cast<Uint16>(samples));
        ds->putAndInsertString(DCM_PhotometricInterpretation, samples == 3 ? "RGB" : "MONOCHROME2");
        // The attribute belongs only to images with several samples per pixel; 0 means interleaved
        // (RGBRGB), the layout MakeRgb writes.
        if (samples == 3)
            ds->putAndInsertUint16(DCM_PlanarConfiguration, 0);
        ds->putAndInsertUint16(DCM_BitsAllocated, static_cast<Uint16>(bits));
        ds->putAndInsertUint16(DCM_BitsStored, static_cast<Uint16>(bits == 16 ? 12 : 8));
        ds->putAndInsertUint16(DCM_HighBit, static_cast<Uint16>(bits == 16 ? 11 : 7));
        ds->putAndInsertUint16(DCM_PixelRepresentation, 0);
        // The 16-bit call counts words, not bytes: 512 x 512 gives 524288 bytes, so 262144 is
        // passed.
        if (bits == 16)
            ds->putAndInsertUint16Array(DCM_PixelData, reinterpret_cast<const Uint16*>(raw.data()),
                                        static_cast<unsigned long>(raw.size() / 2));
        else
            ds->putAndInsertUint8Array(DCM_PixelData, raw.data(), static_cast<unsigned long>(raw.size()));
        if (ds->chooseRepresentation(EXS_RLELossless, nullptr).bad())
            return;
        DcmElement* el = nullptr;
        if (ds->findAndGetElement(DCM_PixelData, el).bad())
            return;
        auto* pixel = static_cast<DcmPixelData*>(el);
        const DcmRepresentationParameter* param = nullptr;
        if (pixel->getEncapsulatedRepresentation(EXS_RLELossless, param, seq).bad() || !seq)
            return;
        DcmPixelItem* item = nullptr;
        Uint8* data = nullptr;
        // Item 0 of an encapsulated sequence is the offset table, so the pixel data starts at item
        // 1. An RLE frame occupies exactly one fragment, so this is the whole frame.
        if (seq->getItem(item, 1).bad() || item->getUint8Array(data).bad())
            return;
        fragment.assign(data, data + item->getLength());
        ok = true;
    }
};

PeerFrame& RgbFrame()
{
    // Built on the first call and then shared by the benchmarks of this frame. They call this
    // before their loop starts, so generating and compressing the picture is not timed.
    static PeerFrame f(MakeRgb(640, 480), 640, 480, 3, 8);
    return f;
}

PeerFrame& Mono16Frame()
{
    static PeerFrame f(MakeMono16(512, 512), 512, 512, 1, 16);
    return f;
}

// Decodes f with our coder into out; false on failure.
bool DecodeOurs(UDcmRLECoder& coder, const PeerFrame& f, Bytes& out)
{
    UCODER_OPTION o;
    o.eRawColor = o.eCodedColor = f.samples == 3 ? COLOR_RGB : COLOR_MONOCHROME2;
    o.nColumns = f.columns;
    o.nRows = f.rows;
    // Here the count is per pixel, unlike PeerFrame::bits: 3 x 8 = 24 for RGB, 16 for monochrome.
    o.nBitsAllocated = f.samples == 3 ? 24 : f.bits;
    o.nBitsStored = f.bits == 16 ? 12 : 8;
    coder.SetOption(&o);
    coder.Read(f.fragment.data(), static_cast<int32_t>(f.fragment.size()));
    // Write runs only if Decode returned 1. out must already have the size of the decoded frame,
    // since its size is passed as the room available.
    return coder.Decode() == 1 && coder.Write(out.data(), static_cast<uint32_t>(out.size())) == 1;
}

void Ours(benchmark::State& state, PeerFrame& f)
{
    if (!f.ok)
    {
        state.SkipWithError("DCMTK could not make the frame");
        return;
    }
    UDcmRLECoder coder;
    // Bytes of the decoded frame: 640 x 480 x 3 x 1 = 921600 for RGB, 512 x 512 x 1 x 2 = 524288
    // for monochrome. Allocated once, outside the timed loop.
    Bytes out(static_cast<size_t>(f.rows) * f.columns * f.samples * (f.bits / 8));
    for (auto _ : state)
    {
        if (!DecodeOurs(coder, f, out))
        {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void Dcmtk(benchmark::State& state, PeerFrame& f)
{
    if (!f.ok)
    {
        state.SkipWithError("DCMTK could not make the frame");
        return;
    }
    DcmRLECodecDecoder decoder;
    DcmRLECodecParameter param;
    Bytes out(static_cast<size_t>(f.rows) * f.columns * f.samples * (f.bits / 8));
    for (auto _ : state)
    {
        // decodeFrame moves this index on to the next frame's fragment, so it has to go back to 0
        // for each pass over the single frame.
        Uint32 start = 0;
        OFString model;
        if (decoder.decodeFrame(nullptr, f.seq, &param, f.file.getDataset(), 0, start, out.data(),
                                static_cast<Uint32>(out.size()), model).bad())
        {
            state.SkipWithError("DCMTK decode failed");
            break;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
    // Both decoders must have produced the same pixels.
    UDcmRLECoder coder;
    // The check decodes once more with our coder after the loop, so it adds nothing to DCMTK's
    // time.
    Bytes ours(out.size());
    if (!DecodeOurs(coder, f, ours) || ours != out)
        state.SkipWithError("the decoders disagree");
}

// Both decoders in every iteration; they must give the same pixels.
// "ratio" is DCMTK's time over ours; the goal is at least 1.5.
void Paired(benchmark::State& state, PeerFrame& f)
{
    using paired_bench::Clock;
    if (!f.ok)
    {
        state.SkipWithError("DCMTK could not make the frame");
        return;
    }
    UDcmRLECoder coder;
    DcmRLECodecDecoder decoder;
    DcmRLECodecParameter param;
    Bytes ours(static_cast<size_t>(f.rows) * f.columns * f.samples * (f.bits / 8));
    Bytes theirs(ours.size());
    paired_bench::Totals totals;
    for (auto _ : state)
    {
        // t1 ends our part and starts DCMTK's. Both results are tested only after t2, so error
        // handling falls in neither span.
        const auto t0 = Clock::now();
        const bool a = DecodeOurs(coder, f, ours);
        benchmark::DoNotOptimize(ours.data());
        const auto t1 = Clock::now();
        Uint32 start = 0;
        OFString model;
        const bool b = decoder
                           .decodeFrame(nullptr, f.seq, &param, f.file.getDataset(), 0, start, theirs.data(),
                                        static_cast<Uint32>(theirs.size()), model)
                           .good();
        benchmark::DoNotOptimize(theirs.data());
        const auto t2 = Clock::now();
        if (!a || !b)
        {
            state.SkipWithError("decode failed");
            return;
        }
        // Our seconds go first, in the same order as the two names passed to Report below.
        totals.Add(state, std::chrono::duration<double>(t1 - t0).count(),
                   std::chrono::duration<double>(t2 - t1).count());
    }
    // Compares the buffers left by the last iteration, byte for byte and outside the timed spans.
    if (ours != theirs)
    {
        state.SkipWithError("the decoders disagree");
        return;
    }
    paired_bench::Report(state, "ours", "dcmtk", totals, 1.5);
}

void BM_RleDecodeRgb640x480_VsDcmtk(benchmark::State& s) { Paired(s, RgbFrame()); }
void BM_RleDecodeMono16_512_VsDcmtk(benchmark::State& s) { Paired(s, Mono16Frame()); }
void BM_RleDecodeRgb640x480_Ours(benchmark::State& s) { Ours(s, RgbFrame()); }
void BM_RleDecodeRgb640x480_Dcmtk(benchmark::State& s) { Dcmtk(s, RgbFrame()); }
void BM_RleDecodeMono16_512_Ours(benchmark::State& s) { Ours(s, Mono16Frame()); }
void BM_RleDecodeMono16_512_Dcmtk(benchmark::State& s) { Dcmtk(s, Mono16Frame()); }
} // namespace

// Manual time, because one iteration runs both decoders and the library's own clock would count
// them together. The single-decoder benchmarks below use that clock.
BENCHMARK(BM_RleDecodeRgb640x480_VsDcmtk)->UseManualTime();
BENCHMARK(BM_RleDecodeMono16_512_VsDcmtk)->UseManualTime();
BENCHMARK(BM_RleDecodeRgb640x480_Ours);
BENCHMARK(BM_RleDecodeRgb640x480_Dcmtk);
BENCHMARK(BM_RleDecodeMono16_512_Ours);
BENCHMARK(BM_RleDecodeMono16_512_Dcmtk);
