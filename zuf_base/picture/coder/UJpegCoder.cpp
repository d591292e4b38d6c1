#include "UJpegCoder.h"

#include "UJpegHuffmanWriter.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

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

// The codec's destination: the caller's buffer, from its start, grown to
// twice its size whenever the codec fills it. The stream's length is known
// once the codec has finished (term_destination).
struct VectorDestination
{
    jpeg_destination_mgr pub{};
    std::vector<unsigned char>* buffer = nullptr;
    size_t length = 0;
};

// The room the codec gets at first: a thumbnail-sized stream of a photo at
// the highest quality fits into the raw size of its pixels over two.
size_t FirstRoom(int32_t width, int32_t height, bool colour)
{
    const size_t raw = PixelCount(width, height) * (colour ? 3 : 1);
    return std::max<size_t>(raw / 2, 4096);
}

void StartVector(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
    dest->pub.next_output_byte = dest->buffer->data();
    dest->pub.free_in_buffer = dest->buffer->size();
}

boolean GrowVector(j_compress_ptr info)
{
    // The codec calls this only with the buffer full: all of it is written.
    auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
    std::vector<unsigned char>& buffer = *dest->buffer;
    const size_t used = buffer.size();
    // No exception may cross the codec: a failed allocation ends the
    // encoding the codec's way.
    bool grown = used < kMaxBytes;
    if (grown)
    {
        try
        {
            buffer.resize(used * 2);
        }
        catch (const std::bad_alloc&)
        {
            grown = false;
        }
    }
    if (!grown)
        ERREXIT(info, JERR_OUT_OF_MEMORY);
    dest->pub.next_output_byte = buffer.data() + used;
    dest->pub.free_in_buffer = buffer.size() - used;
    return TRUE;
}

void EndVector(j_compress_ptr info)
{
    auto* dest = reinterpret_cast<VectorDestination*>(info->dest);
    dest->length = dest->buffer->size() - dest->pub.free_in_buffer;
}

struct Encoder
{
    jpeg_compress_struct info{};
    ErrorManager err{};
    VectorDestination dest{};
    // Codes the stream where the processor allows: the same bytes faster.
    UJpegHuffmanWriter huffman;
    bool created = false;

    ~Encoder()
    {
        if (created)
            jpeg_destroy_compress(&info);
    }
};

// Encodes into `buffer` (see VectorDestination); the stream is the first
// e.dest.length bytes.
bool EncodeInto(Encoder& e, std::vector<unsigned char>& buffer, const unsigned char* pixels, int32_t width,
                int32_t height, bool colour, int32_t quality)
{
    InitErrors(e.err);
    e.info.err = &e.err.pub;
    if (setjmp(e.err.jump))
        return false;
    jpeg_create_compress(&e.info);
    e.created = true;
    e.dest.buffer = &buffer;
    e.dest.pub.init_destination = StartVector;
    e.dest.pub.empty_output_buffer = GrowVector;
    e.dest.pub.term_destination = EndVector;
    e.info.dest = &e.dest.pub;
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
    // The destination grows and never suspends.
    e.huffman.Attach(&e.info);
    const size_t rowBytes = static_cast<size_t>(width) * (colour ? 3 : 1);
    // The rows go in as many at a time as the codec takes (one band of
    // its sampling).
    JSAMPROW rows[2 * DCTSIZE];
    while (e.info.next_scanline < e.info.image_height)
    {
        const JDIMENSION count = std::min<JDIMENSION>(2 * DCTSIZE, e.info.image_height - e.info.next_scanline);
        for (JDIMENSION r = 0; r < count; ++r)
            rows[r] = const_cast<unsigned char*>(pixels) + static_cast<size_t>(e.info.next_scanline + r) * rowBytes;
        if (jpeg_write_scanlines(&e.info, rows, count) == 0)
            return false;
    }
    jpeg_finish_compress(&e.info);
    return true;
}

// The stream of the pixels in `buffer`, padded to an even length; false
// when it cannot be made or its length would not fit an int.
bool EncodeEven(std::vector<unsigned char>& buffer, int32_t& length, const unsigned char* pixels, int32_t width,
                int32_t height, bool colour, int32_t quality)
{
    if (!pixels || width <= 0 || height <= 0)
        return false;
    if (width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION)
        return false;
    Encoder e;
    uint64_t even = 0;
    try
    {
        if (buffer.size() < FirstRoom(width, height, colour))
            buffer.resize(FirstRoom(width, height, colour));
        if (!EncodeInto(e, buffer, pixels, width, height, colour, quality))
            return false;
        even = (static_cast<uint64_t>(e.dest.length) + 1) & ~uint64_t{1};
        if (even > kMaxBytes)
            return false;
        if (even > buffer.size())
            buffer.resize(static_cast<size_t>(even));
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    if (even > e.dest.length)
        buffer[e.dest.length] = 0;
    length = static_cast<int32_t>(even);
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
    if (!jpeg)
        return false;
    std::vector<unsigned char> buffer;
    int32_t length = 0;
    if (!EncodeEven(buffer, length, pixels, width, height, colour, quality))
        return false;
    auto* out = new (std::nothrow) unsigned char[static_cast<size_t>(length)];
    if (!out)
        return false;
    std::memcpy(out, buffer.data(), static_cast<size_t>(length));
    *jpeg = out;
    jpegLen = length;
    return true;
}

bool UJpegCoder::RGBDataToJpeg(std::vector<unsigned char>& jpeg, int32_t& jpegLen, const unsigned char* pixels,
                               int32_t width, int32_t height, bool colour, int32_t quality)
{
    // A buffer that held a larger stream stays as large.
    return EncodeEven(jpeg, jpegLen, pixels, width, height, colour, quality);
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
