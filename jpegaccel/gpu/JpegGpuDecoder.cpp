// jpeg2rgb_cu: the stream is read by the parser on the host, NPP decodes the
// scan on the host into pinned memory and does dequantisation and inverse DCT
// on the device, the library's kernels turn the planes into pixel words.
// Without NPP the export stays, says so and leaves its out-parameters alone.

#include "jpegaccel.h"

#include <cstdio>

#if defined(JPEGACCEL_WITH_NPP)

#include "ColourKernels.h"
#include "JpegStreamParser.h"
#include "NppSupport.h"

#include <cstdlib>
#include <string>

namespace
{
using namespace jpegaccel;

// Owns whatever Decode has acquired so far. All members start null, so the destructor can run
// after a failure at any step. The buffers are of three kinds, each with its own free call: device
// memory, pinned host memory and plain heap memory.
struct DecoderResources
{
    NppiDCTState* dct = nullptr;
    // Four tables of 64 entries back to back; table t starts at entry 64 * t.
    Npp16u* quant = nullptr;
    Npp16s* coefficients[3] = {};
    Npp8u* planes[3] = {};
    // Host counterparts of the coefficient buffers with the same row pitch, so each can be
    // uploaded as one block.
    Npp16s* pinned[3] = {};
    NppiDecodeHuffmanSpec* dc[3] = {};
    NppiDecodeHuffmanSpec* ac[3] = {};
    unsigned char* rgb = nullptr;
    // From malloc, because a caller that receives it gives it back through release, which calls
    // free.
    unsigned char* pixels = nullptr;

    // Runs once from Decode as soon as the scan is read and again from the destructor; clearing
    // the pointers makes the second run do nothing.
    void FreeSpecs()
    {
        for (int i = 0; i < 3; ++i)
        {
            if (dc[i])
                nppiDecodeHuffmanSpecFreeHost_JPEG(dc[i]);
            if (ac[i])
                nppiDecodeHuffmanSpecFreeHost_JPEG(ac[i]);
            dc[i] = ac[i] = nullptr;
        }
    }

    ~DecoderResources()
    {
        FreeSpecs();
        cudaFree(rgb);
        cudaFree(quant);
        if (dct)
            nppiDCTFree(dct);
        for (int i = 0; i < 3; ++i)
        {
            cudaFree(planes[i]);
            cudaFree(coefficients[i]);
            cudaFreeHost(pinned[i]);
        }
        std::free(pixels);
    }
};

// Returns false at the first failure it acts on and writes the out-parameters only at the very
// end, so a failed call leaves them as they were.
bool Decode(const unsigned char* data, size_t length, unsigned char** pixelsOut, int32_t* widthOut,
            int32_t* heightOut)
{
    DecoderResources r;
    if (!NppOk(JPEGACCEL_NPP(nppiDCTInitAlloc, &r.dct)))
        return false;
    ParsedStream stream;
    std::string error;
    if (!ParseJpegStream(data, length, stream, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    cudaMalloc(&r.quant, 4 * 64 * sizeof(Npp16u));

    const int width = stream.sof.width;
    const int height = stream.sof.height;
    size_t coefficientPitch[3] = {};
    size_t planePitch[3] = {};
    NppiSize planeSize[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        const SofComponent& c = stream.sof.component[i];
        // The sampling byte holds the horizontal factor in its high four bits and the vertical one
        // in its low four: 0x21 means 2 across and 1 down.
        const PlaneGeometry g =
            ComputePlaneGeometry(width, height, c.sampling >> 4, c.sampling & 0x0F, stream.hMax, stream.vMax);
        // The order matters: the pinned buffer is sized with the pitch that the first call in this
        // condition has just filled in.
        if (!CudaOk(cudaMallocPitch(reinterpret_cast<void**>(&r.coefficients[i]), &coefficientPitch[i],
                                    g.CoefficientRowBytes(), g.blockRows)) ||
            !CudaOk(cudaMallocPitch(reinterpret_cast<void**>(&r.planes[i]), &planePitch[i], g.SampleWidth(),
                                    g.SampleHeight())) ||
            !CudaOk(cudaHostAlloc(reinterpret_cast<void**>(&r.pinned[i]), coefficientPitch[i] * g.blockRows,
                                  cudaHostAllocDefault)))
            return false;
        planeSize[i] = NppiSize{g.SampleWidth(), g.SampleHeight()};
    }

    const SosRecord& sos = stream.sos;
    for (int i = 0; i < 3; ++i)
    {
        // The high four bits of tablePair choose the DC table from slots 0 and 1, the low four the
        // AC table from slots 2 and 3. A value of 0x11 therefore uses huff[1] and huff[3].
        JPEGACCEL_NPP(nppiDecodeHuffmanSpecInitAllocHost_JPEG, stream.huff[sos.tablePair[i] >> 4].counts,
                      nppiDCTable, &r.dc[i]);
        JPEGACCEL_NPP(nppiDecodeHuffmanSpecInitAllocHost_JPEG, stream.huff[2 + (sos.tablePair[i] & 0x0F)].counts,
                      nppiACTable, &r.ac[i]);
    }
    Npp32s steps[3] = {static_cast<Npp32s>(coefficientPitch[0]), static_cast<Npp32s>(coefficientPitch[1]),
                       static_cast<Npp32s>(coefficientPitch[2])};
    const bool scanOk = NppOk(JPEGACCEL_NPP(
        nppiDecodeHuffmanScanHost_JPEG_8u16s_P3R, data + stream.scanOffset, static_cast<Npp32s>(stream.scanLength),
        stream.restartInterval, sos.spectralStart, sos.spectralEnd, sos.approximation >> 4,
        sos.approximation & 0x0F, r.pinned, steps, r.dc, r.ac, planeSize));
    // Only the host-side scan decoding needs the specs, so they go before its result is looked at.
    r.FreeSpecs();
    if (!scanOk)
        return false;

    // All four slots are uploaded at fixed offsets, so a component's quantSelector can index the
    // device copy directly; selector 2 reads from entry 128.
    for (int t = 0; t < 4; ++t)
    {
        Npp16u table[64];
        for (int i = 0; i < 64; ++i)
            table[i] = stream.quant[t].entries[i];
        if (!CudaOk(cudaMemcpyAsync(r.quant + 64 * t, table, sizeof(table), cudaMemcpyHostToDevice)))
            return false;
    }
    // The pitch is the byte length of one row of 8x8 blocks, not of one sample row, hence the
    // division by 8: a plane 1088 samples high has 136 block rows to copy.
    for (int i = 0; i < 3; ++i)
    {
        if (!CudaOk(cudaMemcpyAsync(r.coefficients[i], r.pinned[i],
                                    coefficientPitch[i] * static_cast<size_t>(planeSize[i].height) / 8,
                                    cudaMemcpyHostToDevice)))
            return false;
    }
    for (int i = 0; i < 3; ++i)
    {
        if (!NppOk(JPEGACCEL_NPP(nppiDCTQuantInv8x8LS_JPEG_16s8u_C1R_NEW, r.coefficients[i],
                                 static_cast<int>(coefficientPitch[i]), r.planes[i], static_cast<int>(planePitch[i]),
                                 r.quant + 64 * stream.sof.component[i].quantSelector, planeSize[i], r.dct)))
            return false;
    }

    // Failures of the colour stage are reported to the handler and the stage
    // carries on; the pixels it leaves are undefined, so nothing is handed
    // out then.
    const unsigned long failuresBefore = CudaFailuresOnThisThread();
    // Computed in size_t because large images outgrow 32 bits: 40000 x 40000 is 1.6 billion
    // samples, and their packed RGB takes 4.8 billion bytes.
    const size_t samples = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The check reports a failure but does not return; the failure count compared further down is
    // what stops the result from being handed out.
    JPEGACCEL_CHECK_CUDA(cudaMalloc(&r.rgb, 3 * samples));
    YCrCb2RGB(r.planes[0], r.planes[1], r.planes[2], width, height, static_cast<int>(planePitch[0]),
              static_cast<int>(planePitch[1]), static_cast<int>(planePitch[2]), 0, r.rgb, stream.hMax, stream.vMax);
    r.pixels = static_cast<unsigned char*>(std::malloc(4 * samples));
    if (!r.pixels)
    {
        std::fputs("jpeg2rgb_cu: out of memory\n", stderr);
        return false;
    }
    RGB2RGBA(r.rgb, width, height, r.pixels);
    // The counter belongs to this thread, so failures of decodes running on other threads do not
    // reject this image. This must stay after RGB2RGBA, the last step that can add to the count.
    if (CudaFailuresOnThisThread() != failuresBefore)
        return false;

    *pixelsOut = r.pixels;
    *widthOut = width;
    *heightOut = height;
    // Ownership has passed to the caller; without this the destructor would free the image just
    // handed out.
    r.pixels = nullptr;
    return true;
}
} // namespace

extern "C" void jpeg2rgb_cu(const unsigned char* jpeg, int32_t jpegSize, unsigned char** pixels, int32_t* width,
                            int32_t* height)
{
    if (!pixels || !width || !height)
    {
        std::fputs("jpeg2rgb_cu: no place for the image\n", stderr);
        return;
    }
    // A null stream or a size of zero or less becomes length 0, since a negative size cast to
    // size_t would turn into a huge length. The result is dropped, so a caller recognises failure
    // only by out-parameters that have not changed and should initialise them first.
    Decode(jpeg, jpeg && jpegSize > 0 ? static_cast<size_t>(jpegSize) : 0, pixels, width, height);
}

#else

extern "C" void jpeg2rgb_cu(const unsigned char*, int32_t, unsigned char**, int32_t*, int32_t*)
{
    std::fputs("jpeg2rgb_cu: the GPU path is not built into this library\n", stderr);
}

#endif
