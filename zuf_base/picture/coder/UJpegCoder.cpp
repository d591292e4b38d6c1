#include "UJpegCoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include <jpeglib.h>

namespace
{
// The largest image the coder hands out: its buffer length must fit in an
// int, like every pixel buffer of the framework.
constexpr uint64_t kMaxBytes = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
// Pixels an arithmetic-coded image may have whatever its length (a
// 4096 x 4096 image); see DecodeInto.
constexpr uint64_t kFreeArithmeticPixels = uint64_t{1} << 24;

// Codec errors abort the operation through a jump; their texts are dropped.
struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(err->jump, 1);
}

// Warnings (level -1) are counted, as the codec's own handler does: data
// that end early or are damaged show up there.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0)
        ++info->err->num_warnings;
}
void OnOutput(j_common_ptr) {}

void InitErrors(ErrorManager& err)
{
    jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    err.pub.output_message = OnOutput;
}

size_t PixelCount(int32_t width, int32_t height)
{
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

// Decodes into a buffer that is freed on every failure path. The codec state
// lives outside the function that may jump, so no C++ object is skipped.
struct Decoder
{
    jpeg_decompress_struct info{};
    ErrorManager err{};
    unsigned char* pixels = nullptr;
    bool created = false;

    ~Decoder()
    {
        if (created)
            jpeg_destroy_decompress(&info);
        delete[] pixels;
    }
};

bool DecodeInto(Decoder& d, const unsigned char* data, int32_t len, int32_t& width, int32_t& height)
{
    InitErrors(d.err);
    d.info.err = &d.err.pub;
    if (setjmp(d.err.jump))
        return false;
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_mem_src(&d.info, data, static_cast<unsigned long>(len));
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK)
        return false;
    // One or three components only; anything else would not fit RGB rows.
    const int comps = d.info.num_components;
    if (comps == 1)
        d.info.out_color_space = JCS_GRAYSCALE;
    else if (comps == 3)
        d.info.out_color_space = JCS_RGB;
    else
        return false;
    const uint64_t bytes = static_cast<uint64_t>(d.info.image_width) * d.info.image_height * 3;
    if (d.info.image_width == 0 || d.info.image_height == 0 || bytes > kMaxBytes)
        return false;
    // Huffman-coded data spend at least one bit on every 8 x 8 block of the
    // first component, so a short stream cannot hold a huge image: refuse
    // such a claim before the pixel buffer is allocated.
    // An arithmetic coder codes a uniform area in a small fraction of a bit
    // per block and its encoder drops the trailing zero bytes of the code,
    // which the decoder supplies: libjpeg writes a blank 26000 x 26000 grey
    // image in 125 bytes, no more than a blank 64 x 64 one. No length
    // bounds such a stream's image, so it gets the Huffman bound but may
    // declare up to kFreeArithmeticPixels whatever its length: a budget
    // that keeps the cost of a short stream near a second of decoding.
    const uint64_t pixels = static_cast<uint64_t>(d.info.image_width) * d.info.image_height;
    const bool paidFor = pixels <= 1024ull * static_cast<uint64_t>(len) ||
                         (d.info.arith_code && pixels <= kFreeArithmeticPixels);
    if (!paidFor)
        return false;
    jpeg_start_decompress(&d.info);
    const size_t rowBytes = static_cast<size_t>(d.info.output_width) * d.info.output_components;
    // Grey images are widened in place at the end, so room for RGB is kept.
    d.pixels = new (std::nothrow) unsigned char[static_cast<size_t>(bytes)];
    if (!d.pixels)
        return false;
    while (d.info.output_scanline < d.info.output_height)
    {
        JSAMPROW row = d.pixels + static_cast<size_t>(d.info.output_scanline) * rowBytes;
        if (jpeg_read_scanlines(&d.info, &row, 1) != 1)
            return false;
    }
    // Data that end early make the codec warn and pad; treat that as failure.
    if (d.err.pub.num_warnings > 0)
        return false;
    jpeg_finish_decompress(&d.info);
    if (d.err.pub.num_warnings > 0)
        return false;
    width = static_cast<int32_t>(d.info.output_width);
    height = static_cast<int32_t>(d.info.output_height);
    if (d.info.output_components == 1)
    {
        // Widen from the back so nothing is overwritten before it is read.
        const size_t n = PixelCount(width, height);
        for (size_t i = n; i-- > 0;)
        {
            const unsigned char v = d.pixels[i];
            d.pixels[3 * i] = d.pixels[3 * i + 1] = d.pixels[3 * i + 2] = v;
        }
    }
    return true;
}

struct Encoder
{
    jpeg_compress_struct info{};
    ErrorManager err{};
    unsigned char* mem = nullptr;
    unsigned long memLen = 0;
    bool created = false;

    ~Encoder()
    {
        if (created)
            jpeg_destroy_compress(&info);
        std::free(mem);
    }
};

bool EncodeInto(Encoder& e, const unsigned char* pixels, int32_t width, int32_t height, bool colour, int32_t quality)
{
    InitErrors(e.err);
    e.info.err = &e.err.pub;
    if (setjmp(e.err.jump))
        return false;
    jpeg_create_compress(&e.info);
    e.created = true;
    jpeg_mem_dest(&e.info, &e.mem, &e.memLen);
    e.info.image_width = static_cast<JDIMENSION>(width);
    e.info.image_height = static_cast<JDIMENSION>(height);
    e.info.input_components = colour ? 3 : 1;
    e.info.in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&e.info);
    // Baseline tables whatever the quality; colour is stored as YCbCr with
    // 2 x 2 chroma subsampling.
    jpeg_set_quality(&e.info, quality < 0 ? 0 : quality > 100 ? 100 : quality, TRUE);
    if (colour)
    {
        e.info.comp_info[0].h_samp_factor = 2;
        e.info.comp_info[0].v_samp_factor = 2;
        e.info.comp_info[1].h_samp_factor = e.info.comp_info[1].v_samp_factor = 1;
        e.info.comp_info[2].h_samp_factor = e.info.comp_info[2].v_samp_factor = 1;
    }
    jpeg_start_compress(&e.info, TRUE);
    const size_t rowBytes = static_cast<size_t>(width) * (colour ? 3 : 1);
    while (e.info.next_scanline < e.info.image_height)
    {
        JSAMPROW row = const_cast<unsigned char*>(pixels) + static_cast<size_t>(e.info.next_scanline) * rowBytes;
        jpeg_write_scanlines(&e.info, &row, 1);
    }
    jpeg_finish_compress(&e.info);
    return true;
}
} // namespace

unsigned char* UJpegCoder::JpegDataToRGB(int32_t& width, int32_t& height, const unsigned char* data, int32_t len)
{
    if (!data || len < 2)
        return nullptr;
    width = 0;
    height = 0;
    Decoder d;
    int32_t w = 0, h = 0;
    if (!DecodeInto(d, data, len, w, h))
        return nullptr;
    width = w;
    height = h;
    unsigned char* out = d.pixels;
    d.pixels = nullptr;
    return out;
}

bool UJpegCoder::RGBDataToJpeg(unsigned char** jpeg, int32_t& jpegLen, const unsigned char* pixels, int32_t width,
                               int32_t height, bool colour, int32_t quality)
{
    if (!pixels || !jpeg || width <= 0 || height <= 0)
        return false;
    if (width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION)
        return false;
    Encoder e;
    if (!EncodeInto(e, pixels, width, height, colour, quality) || !e.mem)
        return false;
    const uint64_t even = (static_cast<uint64_t>(e.memLen) + 1) & ~uint64_t{1};
    if (even > kMaxBytes)
        return false;
    auto* out = new (std::nothrow) unsigned char[static_cast<size_t>(even)];
    if (!out)
        return false;
    std::memcpy(out, e.mem, e.memLen);
    if (even > e.memLen)
        out[e.memLen] = 0;
    *jpeg = out;
    jpegLen = static_cast<int32_t>(even);
    return true;
}

bool UJpegCoder::BGRFromRGB(unsigned char* pixels, int32_t width, int32_t height)
{
    if (!pixels)
        return false;
    if (width <= 0 || height <= 0)
        return true;
    const size_t n = PixelCount(width, height);
    for (size_t i = 0; i < n; ++i)
    {
        unsigned char* p = pixels + 3 * i;
        const unsigned char t = p[0];
        p[0] = p[2];
        p[2] = t;
    }
    return true;
}

bool UJpegCoder::MakeGrayScale(unsigned char* pixels, int32_t width, int32_t height)
{
    if (!pixels)
        return false;
    if (width <= 0 || height <= 0)
        return true;
    const size_t n = PixelCount(width, height);
    for (size_t i = 0; i < n; ++i)
    {
        unsigned char* p = pixels + 3 * i;
        const double g = 0.587 * p[1] + 0.299 * p[0] + 0.114 * p[2];
        const int v = static_cast<int>(g);
        p[0] = p[1] = p[2] = static_cast<unsigned char>(v > 255 ? 255 : v);
    }
    return true;
}
