// rgb2jpeg_cu: colour work in the library's kernels, DCT, quantisation and
// Huffman coding in NPP, every marker segment from the stream writer. Without
// NPP the export stays, says so and leaves its out-parameters alone.

#include "jpegaccel.h"

#include <cstdio>

#if defined(JPEGACCEL_WITH_NPP)

#include "ColourKernels.h"
#include "JpegStreamWriter.h"
#include "NppSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
using namespace jpegaccel;

// Owns the device buffers, the DCT state and the host output of one Encode call. Members start
// null, so an early return frees just what was acquired. All buffers but output are device memory.
struct EncoderResources
{
    NppiDCTState* dct = nullptr;
    // Encode fills the first two tables: luminance at entry 0 and chrominance at entry 64.
    Npp16u* quant = nullptr;
    Npp16s* coefficients[3] = {};
    Npp8u* planes[3] = {};
    Npp8u* scan = nullptr;
    Npp8u* work = nullptr;
    // Allocated with malloc, since the caller later frees it through release.
    unsigned char* output = nullptr;

    ~EncoderResources()
    {
        cudaFree(work);
        cudaFree(quant);
        cudaFree(scan);
        if (dct)
            nppiDCTFree(dct);
        for (int i = 0; i < 3; ++i)
        {
            cudaFree(coefficients[i]);
            cudaFree(planes[i]);
        }
        std::free(output);
    }
};

// Holds one DC and one AC spec per component. NPP's free functions are called only for entries
// that were set.
struct HuffSpecs
{
    NppiEncodeHuffmanSpec* dc[3] = {};
    NppiEncodeHuffmanSpec* ac[3] = {};
    ~HuffSpecs()
    {
        for (int i = 0; i < 3; ++i)
        {
            if (dc[i])
                nppiEncodeHuffmanSpecFree_JPEG(dc[i]);
            if (ac[i])
                nppiEncodeHuffmanSpecFree_JPEG(ac[i]);
        }
    }
};

// Everything is released on every way out; only a complete stream reaches
// the out-parameters.
bool Encode(const unsigned char* pixels, int width, int height, unsigned char** jpeg, int32_t* jpegSize)
{
    // Declared before the Huffman specs and so destroyed after them, on every return path.
    EncoderResources r;
    if (!NppOk(JPEGACCEL_NPP(nppiDCTInitAlloc, &r.dct)))
        return false;
    cudaMalloc(&r.quant, 4 * 64 * sizeof(Npp16u));
    Npp16u tables[2][64];
    for (int t = 0; t < 2; ++t)
    {
        const QuantTableRecord record = MakeEncoderQuantTable(static_cast<uint8_t>(t));
        // The entries are copied one by one into 16-bit words, the element type of the device
        // tables.
        for (int i = 0; i < 64; ++i)
            tables[t][i] = record.entries[i];
    }
    // The offset counts Npp16u entries, not bytes: the second table starts 64 entries, or 128
    // bytes, into the buffer.
    if (!CudaOk(cudaMemcpyAsync(r.quant, tables[0], sizeof(tables[0]), cudaMemcpyHostToDevice)) ||
        !CudaOk(cudaMemcpyAsync(r.quant + 64, tables[1], sizeof(tables[1]), cudaMemcpyHostToDevice)))
        return false;

    const SofRecord sof = MakeEncoderSof(width, height);
    size_t coefficientPitch[3] = {};
    size_t planePitch[3] = {};
    NppiSize planeSize[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        // The two constants are the largest sampling factors of the frame. They have to agree with
        // RGB2YUV, which writes a full-size Y plane and half-size Cb and Cr planes.
        const PlaneGeometry g = ComputePlaneGeometry(width, height, sof.component[i].sampling >> 4,
                                                     sof.component[i].sampling & 0x0F, 2, 2);
        // CUDA chooses each row pitch, so the values returned here must be the ones passed to all
        // later calls on these buffers.
        if (!CudaOk(cudaMallocPitch(reinterpret_cast<void**>(&r.coefficients[i]), &coefficientPitch[i],
                                    g.CoefficientRowBytes(), g.blockRows)) ||
            !CudaOk(cudaMallocPitch(reinterpret_cast<void**>(&r.planes[i]), &planePitch[i], g.SampleWidth(),
                                    g.SampleHeight())))
            return false;
        planeSize[i] = NppiSize{g.SampleWidth(), g.SampleHeight()};
    }

    // Takes the host pixels directly and waits for its kernels, so the planes are written before
    // the DCT below reads them.
    RGB2YUV(pixels, width, height, r.planes[0], planePitch[0], r.planes[1], planePitch[1], r.planes[2],
            planePitch[2]);

    for (int i = 0; i < 3; ++i)
    {
        // Y uses the first table; Cb and Cr share the second, at entry 64.
        if (!NppOk(JPEGACCEL_NPP(nppiDCTQuantFwd8x8LS_JPEG_8u16s_C1R_NEW, r.planes[i],
                                 static_cast<int>(planePitch[i]), r.coefficients[i],
                                 static_cast<int>(coefficientPitch[i]), r.quant + (i == 0 ? 0 : 64), planeSize[i],
                                 r.dct)))
            return false;
    }

    // Sized from the image so that no scan can outgrow its buffers.
    const size_t bufferBytes = EncoderBufferBytes(width, height);
    if (!CudaOk(cudaMalloc(&r.scan, bufferBytes)))
        return false;
    size_t workBytes = 0;
    // NPP states how much scratch memory the Huffman coder needs for the luminance size and three
    // components, so this query has to come before the allocation; the condition's left-to-right
    // order ensures it.
    if (!NppOk(JPEGACCEL_NPP(nppiEncodeHuffmanGetSize, planeSize[0], 3, &workBytes)) ||
        !CudaOk(cudaMalloc(&r.work, workBytes)))
        return false;

    HuffSpecs specs;
    const HuffTableRecord& dcLum = GetStandardHuffTable(StandardHuffTable::DcLuminance);
    const HuffTableRecord& acLum = GetStandardHuffTable(StandardHuffTable::AcLuminance);
    const HuffTableRecord& dcChr = GetStandardHuffTable(StandardHuffTable::DcChrominance);
    const HuffTableRecord& acChr = GetStandardHuffTable(StandardHuffTable::AcChrominance);
    // Component 0 is coded with the luminance pair, the other two with the chrominance pair. The
    // header written later has to declare these same tables, or a decoder would misread the scan.
    for (int i = 0; i < 3; ++i)
    {
        JPEGACCEL_NPP(nppiEncodeHuffmanSpecInitAlloc_JPEG, (i == 0 ? dcLum : dcChr).counts, nppiDCTable,
                      &specs.dc[i]);
        JPEGACCEL_NPP(nppiEncodeHuffmanSpecInitAlloc_JPEG, (i == 0 ? acLum : acChr).counts, nppiACTable,
                      &specs.ac[i]);
    }

    Npp16s* coefficients[3] = {r.coefficients[0], r.coefficients[1], r.coefficients[2]};
    Npp32s steps[3] = {static_cast<Npp32s>(coefficientPitch[0]), static_cast<Npp32s>(coefficientPitch[1]),
                       static_cast<Npp32s>(coefficientPitch[2])};
    // Copied into arrays of pointers to const because C++ does not convert an array of plain
    // pointers to that type implicitly.
    const NppiEncodeHuffmanSpec* dc[3] = {specs.dc[0], specs.dc[1], specs.dc[2]};
    const NppiEncodeHuffmanSpec* ac[3] = {specs.ac[0], specs.ac[1], specs.ac[2]};
    Npp32s scanLength = 0;
    // The constants ask for one baseline scan: restart interval 0 means no restart markers, 0 to
    // 63 covers all coefficients of a block, and the two approximation values of 0 mean full
    // precision in a single pass.
    if (!NppOk(JPEGACCEL_NPP(nppiEncodeHuffmanScan_JPEG_8u16s_P3R, coefficients, steps, 0, 0, 63, 0, 0, r.scan,
                             &scanLength, dc, ac, planeSize, r.work)))
        return false;

    r.output = static_cast<unsigned char*>(std::malloc(bufferBytes));
    // The negative test must precede the cast, which would turn -1 into a huge size. The scan may
    // not use the whole buffer: kEncoderFrameBytes stay reserved for what is written around it.
    if (!r.output || scanLength < 0 || static_cast<size_t>(scanLength) > bufferBytes - kEncoderFrameBytes)
    {
        std::fputs("rgb2jpeg_cu: no room for the stream\n", stderr);
        return false;
    }
    // The writer returns the header's length, so the scan lands directly behind it.
    uint8_t* pos = r.output + WriteEncoderHeader(r.output, width, height);
    // A blocking copy, so the scan bytes are in host memory before the buffer can reach the
    // caller.
    if (!CudaOk(cudaMemcpy(pos, r.scan, static_cast<size_t>(scanLength), cudaMemcpyDeviceToHost)))
        return false;
    pos += scanLength;
    // 0xD9 is the JPEG end-of-image marker, which must follow the last byte of the scan.
    PutMarker(pos, 0xD9);
    // Tested before the cast below, because jpegSize is signed and a length above 2147483647 would
    // not fit.
    if (pos - r.output > INT32_MAX)
    {
        std::fputs("rgb2jpeg_cu: the stream is longer than a 32-bit count can hold\n", stderr);
        return false;
    }

    *jpeg = r.output;
    *jpegSize = static_cast<int32_t>(pos - r.output);
    // The caller owns the stream from here on; clearing the member keeps the destructor from
    // freeing it.
    r.output = nullptr;
    return true;
}
} // namespace

extern "C" void rgb2jpeg_cu(const unsigned char* pixels, int32_t width, int32_t height, unsigned char** jpeg,
                            int32_t* jpegSize)
{
    // A JPEG frame header stores each side in 16 bits, so 65535 is the largest that fits; 65536
    // would be stored as 0. Bad arguments are turned away before any GPU work starts.
    if (!pixels || !jpeg || !jpegSize || width < 1 || height < 1 || width > 65535 || height > 65535)
    {
        std::fputs("rgb2jpeg_cu: needs pixels, out-parameters and sides of 1 to 65535\n", stderr);
        return;
    }
    // The success flag is not passed on: after a failure the caller finds jpeg and jpegSize
    // unchanged, so both should hold known values before the call.
    Encode(pixels, width, height, jpeg, jpegSize);
}

#else

// To a caller this looks like a failed encode: a message on the standard error stream and nothing
// written.
extern "C" void rgb2jpeg_cu(const unsigned char*, int32_t, int32_t, unsigned char**, int32_t*)
{
    std::fputs("rgb2jpeg_cu: the GPU path is not built into this library\n", stderr);
}

#endif
