// The CPU path over libjpeg-turbo. Pixel words go to libjpeg as its BGRX
// colour space and come back as BGRA, which yields the same stream and the
// same pixels as an RGB copy would, without the copy.
//
// Error exits jump back to a recovery point set at the start of each call, so
// everything between setjmp and the jump is plain data: no object with a
// destructor lives there, and whatever the call must give back on failure is
// kept in the error record, where the recovery code finds it.

#include "jpegaccel.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

#include <jerror.h>
#include <jpeglib.h>

namespace
{
// Rows handed to libjpeg per call: enough to cover one MCU row of 2x2
// sampling, so libjpeg never has to stage rows of its own.
constexpr int kRowsPerCall = 16;

// Points rows at the next batch of lines from first on, at most
// kRowsPerCall of them and none past height; answers how many.
JDIMENSION NextRows(JSAMPROW (&rows)[kRowsPerCall], unsigned char* image, size_t stride, JDIMENSION first,
                    JDIMENSION height)
{
    JDIMENSION count = height - first;
    if (count > kRowsPerCall)
        count = kRowsPerCall;
    for (JDIMENSION i = 0; i < count; ++i)
        rows[i] = image + (first + i) * stride;
    return count;
}

// A large image buffer fresh from the system would take a page fault for
// each of its pages as the decoder writes it. Its pages are made present in
// one call instead, as huge pages where whole ones fit inside it (the
// decoder writes every byte, so none is wasted), which the kernel maps with
// a fault for each 2 MiB rather than for each 4 KiB. Where the kernel
// refuses either, the pages come on first write as before.
void PrefaultImage(unsigned char* image, size_t bytes)
{
#if defined(MADV_POPULATE_WRITE) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t kHuge = uintptr_t(2) << 20;
    if (bytes < 2 * kHuge)
        return;
    const auto start = reinterpret_cast<uintptr_t>(image);
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t hugeFirst = (start + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t hugeEnd = (start + bytes) & ~(kHuge - 1);
    if (hugeEnd > hugeFirst)
        madvise(reinterpret_cast<void*>(hugeFirst), hugeEnd - hugeFirst, MADV_HUGEPAGE);
    const uintptr_t first = (start + page - 1) & ~(page - 1);
    const uintptr_t end = (start + bytes) & ~(page - 1);
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)image;
    (void)bytes;
#endif
}

struct CompressErrorRecord
{
    jpeg_error_mgr pub;
    std::jmp_buf recovery;
    // The memory destination writes these through pointers; they outlive the
    // jump because they live here, not in registers of the caller.
    unsigned char* buffer;
    unsigned long size;
};

struct DecompressErrorRecord
{
    jpeg_error_mgr pub;
    std::jmp_buf recovery;
    unsigned char* pixels;
};

[[noreturn]] void ExitToCompressRecovery(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<CompressErrorRecord*>(cinfo->err)->recovery, 1);
}

[[noreturn]] void ExitToDecompressRecovery(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<DecompressErrorRecord*>(cinfo->err)->recovery, 1);
}
} // namespace

extern "C" void rgb2jpeg(const unsigned char* pixels, uint32_t width, uint32_t height, unsigned char** jpeg,
                         uint32_t* jpegSize)
{
    if (!jpeg || !jpegSize)
    {
        std::fputs("rgb2jpeg: no place for the stream\n", stderr);
        return;
    }
    unsigned char* const callerBuffer = *jpeg;
    const uint32_t callerSize = *jpegSize;

    jpeg_compress_struct cinfo;
    CompressErrorRecord err;
    std::memset(&cinfo, 0, sizeof(cinfo));
    std::memset(&err, 0, sizeof(err));
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ExitToCompressRecovery;
    err.buffer = callerBuffer;
    // libjpeg counts in unsigned long (64 bits here), the interface in 32.
    err.size = callerSize;

    if (setjmp(err.recovery))
    {
        // A failed call must not look like a stream: whatever the memory
        // destination allocated goes, and the caller gets back what it passed.
        if (err.buffer != callerBuffer)
            std::free(err.buffer);
        *jpeg = callerBuffer;
        *jpegSize = callerSize;
        jpeg_destroy_compress(&cinfo);
        return;
    }

    jpeg_create_compress(&cinfo);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_mem_dest(&cinfo, &err.buffer, &err.size);
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);

    if (!pixels)
    {
        std::fputs("rgb2jpeg: no pixels\n", stderr);
        std::longjmp(err.recovery, 1);
    }
    const size_t stride = 4 * static_cast<size_t>(width);
    JSAMPROW rows[kRowsPerCall];
    while (cinfo.next_scanline < cinfo.image_height)
    {
        // libjpeg only reads the rows it is handed for compression.
        const JDIMENSION count = NextRows(rows, const_cast<unsigned char*>(pixels), stride, cinfo.next_scanline,
                                          cinfo.image_height);
        jpeg_write_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_compress(&cinfo);

    if (err.size > UINT32_MAX)
    {
        // The count cannot carry the length; a cut-off count would read as a
        // broken stream.
        std::fputs("rgb2jpeg: the stream is longer than a 32-bit count can hold\n", stderr);
        if (err.buffer != callerBuffer)
            std::free(err.buffer);
        jpeg_destroy_compress(&cinfo);
        return;
    }
    *jpeg = err.buffer;
    *jpegSize = static_cast<uint32_t>(err.size);
    jpeg_destroy_compress(&cinfo);
}

extern "C" void jpeg2rgb(const unsigned char* jpeg, uint32_t jpegSize, unsigned char** pixels, uint32_t* width,
                         uint32_t* height)
{
    if (!pixels || !width || !height)
    {
        std::fputs("jpeg2rgb: no place for the image\n", stderr);
        return;
    }

    jpeg_decompress_struct cinfo;
    DecompressErrorRecord err;
    std::memset(&cinfo, 0, sizeof(cinfo));
    std::memset(&err, 0, sizeof(err));
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = ExitToDecompressRecovery;

    if (setjmp(err.recovery))
    {
        std::free(err.pixels);
        jpeg_destroy_decompress(&cinfo);
        return;
    }

    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg, jpegSize);
    jpeg_read_header(&cinfo, TRUE);
    // Greyscale comes out as grey pixel words; CMYK has no conversion to
    // BGRA and is refused by libjpeg's own error.
    cinfo.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);

    const size_t stride = 4 * static_cast<size_t>(cinfo.output_width);
    const size_t bytes = stride * cinfo.output_height;
    err.pixels = static_cast<unsigned char*>(std::malloc(bytes));
    if (!err.pixels)
        ERREXIT1(&cinfo, JERR_OUT_OF_MEMORY, 0);
    PrefaultImage(err.pixels, bytes);

    JSAMPROW rows[kRowsPerCall];
    while (cinfo.output_scanline < cinfo.output_height)
    {
        const JDIMENSION count = NextRows(rows, err.pixels, stride, cinfo.output_scanline, cinfo.output_height);
        jpeg_read_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_decompress(&cinfo);

    *pixels = err.pixels;
    *width = cinfo.output_width;
    *height = cinfo.output_height;
    jpeg_destroy_decompress(&cinfo);
}

extern "C" void release(void* buffer)
{
    // Every buffer handed out comes from malloc, the memory destination's too.
    std::free(buffer);
}
