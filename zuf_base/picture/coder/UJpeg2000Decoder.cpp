#include "UJpeg2000Decoder.h"

#include "Jpeg2000StreamInfo.h"

#include <openjpeg.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace
{

using zuf_j2k::Big16;
using zuf_j2k::Big32;

uint64_t CeilDiv(uint64_t a, uint64_t b)
{
    return (a + b - 1) / b;
}

uint16_t BytesForPrecision(uint32_t precision)
{
    return precision <= 8 ? 1 : precision <= 16 ? 2 : 4;
}

// A code-stream spends at least a packet header on every resolution level
// of every component, layer and precinct of a tile, but a blank or uniform
// area costs it nothing more: OpenJPEG's default settings write a blank
// 4096 x 4096 frame in under 200 bytes. So no length proves an image size, while the
// decoder's time and memory grow with the area it declares. A frame may
// therefore declare up to kFreeSamples samples whatever its length (a
// 4096 x 4096 grey frame, about a second of decoding), and beyond that one
// 64 x 64 code-block's worth of samples per byte of code-stream, far more
// than a frame with any content compresses to.
constexpr uint64_t kFreeSamples = uint64_t(1) << 24;
constexpr uint64_t kSamplesPerByte = 64 * 64;

constexpr uint16_t kSot = 0xFF90;
constexpr uint16_t kEoc = 0xFFD9;

// Whether every tile the image size declares has at least one tile-part,
// each tile-part inside the data. The codec fills missing tiles with zeros
// at full cost, so a frame without them is refused.
bool TilesPresent(const uint8_t* p, size_t n, size_t mainHeaderStart)
{
    const uint32_t xsiz = Big32(p + 8), ysiz = Big32(p + 12);
    const uint32_t xosiz = Big32(p + 16), yosiz = Big32(p + 20);
    const uint32_t xtsiz = Big32(p + 24), ytsiz = Big32(p + 28);
    const uint32_t xtosiz = Big32(p + 32), ytosiz = Big32(p + 36);
    if (xtsiz == 0 || ytsiz == 0 || xtosiz > xosiz || ytosiz > yosiz || uint64_t(xtosiz) + xtsiz <= xosiz ||
        uint64_t(ytosiz) + ytsiz <= yosiz)
        return false;
    const uint64_t across = CeilDiv(xsiz - xtosiz, xtsiz), down = CeilDiv(ysiz - ytosiz, ytsiz);
    // Tile indices are 16-bit.
    if (across * down > 65535)
        return false;
    std::vector<bool> present(size_t(across * down), false);
    // Main header: marker segments up to the first tile-part.
    size_t at = mainHeaderStart;
    while (true) {
        if (at + 4 > n)
            return false;
        const uint16_t marker = Big16(p + at);
        if (marker == kSot)
            break;
        if ((marker >> 8) != 0xFF || marker < 0xFF30)
            return false;
        const size_t segment = Big16(p + at + 2);
        if (segment < 2 || segment > n - at - 2)
            return false;
        at += 2 + segment;
    }
    // Tile-parts: SOT, its length, then the next one or the end of the data.
    while (at + 2 <= n && Big16(p + at) == kSot) {
        if (at + 12 > n || Big16(p + at + 2) != 10)
            return false;
        const uint16_t tile = Big16(p + at + 4);
        const uint32_t partLength = Big32(p + at + 6);
        if (tile >= present.size())
            return false;
        present[tile] = true;
        if (partLength == 0)  // the last tile-part runs to the end
            break;
        if (partLength < 14 || partLength > n - at)
            return false;
        at += partLength;
    }
    if (at + 2 <= n && Big16(p + at) != kSot && Big16(p + at) != kEoc)
        return false;
    for (bool t : present)
        if (!t)
            return false;
    return true;
}

// Checks the image size (SIZ segment) of a code-stream before the codec
// sees it: one or three components of equal sampling and precision, a
// size that fits the callers' 16-bit dimensions, the decoded-frame limit
// and the budget above, and all its tiles present.
bool SizeAcceptable(const uint8_t* p, size_t n)
{
    zuf_j2k::CodeStreamSize size;
    if (!zuf_j2k::ReadCodeStreamSize(p, n, size) || (size.components != 1 && size.components != 3) || !size.uniform)
        return false;
    if (size.precision > 32)
        return false;
    const uint64_t width = size.columns;
    const uint64_t height = size.rows;
    if (width == 0 || height == 0 || width > 0xFFFF || height > 0xFFFF)
        return false;
    const uint64_t samples = width * height * size.components;
    if (samples * BytesForPrecision(size.precision) > UJpegDecoder::kMaxDecodedBytes)
        return false;
    if (samples > kFreeSamples && samples / kSamplesPerByte > n)
        return false;
    return TilesPresent(p, n, size.headerEnd);
}

struct MemorySource
{
    const uint8_t* data;
    size_t length;
    size_t position;
};

OPJ_SIZE_T ReadSource(void* buffer, OPJ_SIZE_T bytes, void* user)
{
    auto* s = static_cast<MemorySource*>(user);
    const size_t left = s->length - s->position;
    if (left == 0)
        return OPJ_SIZE_T(-1);
    const size_t n = bytes < left ? bytes : left;
    std::memcpy(buffer, s->data + s->position, n);
    s->position += n;
    return n;
}

OPJ_OFF_T SkipSource(OPJ_OFF_T bytes, void* user)
{
    auto* s = static_cast<MemorySource*>(user);
    if (bytes < 0) {
        if (size_t(-bytes) > s->position)
            return -1;
        s->position -= size_t(-bytes);
        return bytes;
    }
    const size_t left = s->length - s->position;
    const size_t n = size_t(bytes) < left ? size_t(bytes) : left;
    s->position += n;
    return OPJ_OFF_T(n);
}

OPJ_BOOL SeekSource(OPJ_OFF_T position, void* user)
{
    auto* s = static_cast<MemorySource*>(user);
    if (position < 0 || size_t(position) > s->length)
        return OPJ_FALSE;
    s->position = size_t(position);
    return OPJ_TRUE;
}

void Quiet(const char*, void*)
{
}

struct CodecDeleter
{
    void operator()(opj_codec_t* c) const { opj_destroy_codec(c); }
};
struct StreamDeleter
{
    void operator()(opj_stream_t* s) const { opj_stream_destroy(s); }
};
struct ImageDeleter
{
    void operator()(opj_image_t* i) const { opj_image_destroy(i); }
};

// The decoded image as the callers take it: one or three components, all
// of the first one's size and precision, inside the limit.
bool ImageAcceptable(const opj_image_t* image)
{
    if (image == nullptr || (image->numcomps != 1 && image->numcomps != 3))
        return false;
    const opj_image_comp_t& first = image->comps[0];
    if (first.w == 0 || first.h == 0 || first.w > 0xFFFF || first.h > 0xFFFF || first.prec == 0 || first.prec > 32)
        return false;
    for (OPJ_UINT32 i = 0; i < image->numcomps; ++i) {
        const opj_image_comp_t& c = image->comps[i];
        if (c.w != first.w || c.h != first.h || c.prec != first.prec || c.sgnd != first.sgnd)
            return false;
    }
    return uint64_t(first.w) * first.h * image->numcomps * BytesForPrecision(first.prec) <=
           UJpegDecoder::kMaxDecodedBytes;
}

}  // namespace

UJpeg2000Decoder::~UJpeg2000Decoder() = default;

bool UJpeg2000Decoder::Init()
{
    return true;
}

bool UJpeg2000Decoder::Decode(const unsigned char* data, int32_t length, unsigned char*& pixels, uint16_t& columns,
                              uint16_t& rows)
{
    pixels = nullptr;
    if (data == nullptr || length <= 0)
        return false;
    const size_t n = size_t(length);
    OPJ_CODEC_FORMAT format;
    if (zuf_j2k::IsCodeStream(data, n)) {
        format = OPJ_CODEC_J2K;
        if (!SizeAcceptable(data, n))
            return false;
    } else if (zuf_j2k::IsJp2(data, n)) {
        format = OPJ_CODEC_JP2;
        size_t streamLength = 0;
        const uint8_t* stream = zuf_j2k::FindJp2CodeStream(data, n, streamLength);
        if (stream == nullptr || !SizeAcceptable(stream, streamLength))
            return false;
    } else {
        return false;
    }

    std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_decompress(format));
    if (!codec)
        return false;
    opj_set_info_handler(codec.get(), Quiet, nullptr);
    opj_set_warning_handler(codec.get(), Quiet, nullptr);
    opj_set_error_handler(codec.get(), Quiet, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec.get(), &parameters))
        return false;
    // Truncated code-streams are errors, not partial images.
    if (!opj_decoder_set_strict_mode(codec.get(), OPJ_TRUE))
        return false;

    MemorySource source{data, n, 0};
    std::unique_ptr<opj_stream_t, StreamDeleter> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE));
    if (!stream)
        return false;
    opj_stream_set_read_function(stream.get(), ReadSource);
    opj_stream_set_skip_function(stream.get(), SkipSource);
    opj_stream_set_seek_function(stream.get(), SeekSource);
    opj_stream_set_user_data(stream.get(), &source, nullptr);
    opj_stream_set_user_data_length(stream.get(), n);

    opj_image_t* raw = nullptr;
    const bool header = opj_read_header(stream.get(), codec.get(), &raw);
    std::unique_ptr<opj_image_t, ImageDeleter> image(raw);
    if (!header || !ImageAcceptable(image.get()))
        return false;
    if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()))
        return false;
    // A JP2 palette or channel definition can reshape the image: check again.
    if (!ImageAcceptable(image.get()))
        return false;
    for (OPJ_UINT32 i = 0; i < image->numcomps; ++i)
        if (image->comps[i].data == nullptr)
            return false;

    const opj_image_comp_t& first = image->comps[0];
    const uint16_t bytes = BytesForPrecision(first.prec);
    const uint32_t components = image->numcomps;
    const size_t count = size_t(first.w) * first.h;
    std::unique_ptr<unsigned char[]> out(new (std::nothrow) unsigned char[count * components * bytes]);
    if (!out)
        return false;
    for (uint32_t c = 0; c < components; ++c) {
        const OPJ_INT32* src = image->comps[c].data;
        unsigned char* dst = out.get() + size_t(c) * bytes;
        const size_t step = size_t(components) * bytes;
        for (size_t i = 0; i < count; ++i, dst += step) {
            const int32_t v = src[i];
            if (bytes == 1) {
                dst[0] = uint8_t(v);
            } else if (bytes == 2) {
                const uint16_t w = uint16_t(v);
                std::memcpy(dst, &w, 2);
            } else {
                std::memcpy(dst, &v, 4);
            }
        }
    }

    m_nColorModel = components == 1 ? COLOR_MODEL_GRAY : COLOR_MODEL_RGB;
    m_nPrecision = uint16_t(first.prec);
    m_nBytesPerSample = bytes;
    columns = uint16_t(first.w);
    rows = uint16_t(first.h);
    pixels = out.release();
    return true;
}

uint16_t UJpeg2000Decoder::GetBytesPerSample()
{
    return m_nBytesPerSample;
}

int32_t UJpeg2000Decoder::GetDecompressedColorModel()
{
    return m_nColorModel;
}

uint16_t UJpeg2000Decoder::GetPrecision() const
{
    return m_nPrecision;
}
