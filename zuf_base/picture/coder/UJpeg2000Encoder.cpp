/*
 * Turns interleaved samples into a raw JPEG 2000 code-stream held in memory, using OpenJPEG. The
 * setters only store values. Encode checks them, fills the planes of a codec image, picks lossless
 * or rate-limited coding and runs the codec. The codec writes through three callbacks that share
 * one growable buffer and a position in it. When the codec has finished, that buffer is copied
 * into an array handed to the caller.
 */
#include "UJpeg2000Encoder.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "RawToMatrix.h"

namespace
{

// Output of the codec. The position may lie before the end after a seek back, so it is kept apart
// from the size.
struct MemorySink
{
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

// Overwrites from the position and grows the buffer only by what is missing: with 10 bytes held
// and the position at 4, writing 8 gives 12 bytes.
OPJ_SIZE_T WriteSink(void* buffer, OPJ_SIZE_T n, void* user)
{
    auto* s = static_cast<MemorySink*>(user);
    if (s->position + n > s->bytes.size())
        s->bytes.resize(s->position + n);
    std::memcpy(s->bytes.data() + s->position, buffer, n);
    s->position += n;
    return n;
}

// Moves relative to the position; a move to before the start returns -1 and changes nothing.
// Moving past the end fills the gap with zero bytes.
OPJ_OFF_T SkipSink(OPJ_OFF_T n, void* user)
{
    auto* s = static_cast<MemorySink*>(user);
    if (n < 0 && size_t(-n) > s->position)
        return -1;
    s->position = size_t(OPJ_OFF_T(s->position) + n);
    if (s->position > s->bytes.size())
        s->bytes.resize(s->position);
    return n;
}

// Like SkipSink, but the position is absolute.
OPJ_BOOL SeekSink(OPJ_OFF_T position, void* user)
{
    auto* s = static_cast<MemorySink*>(user);
    if (position < 0)
        return OPJ_FALSE;
    s->position = size_t(position);
    if (s->position > s->bytes.size())
        s->bytes.resize(s->position);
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

// A value not listed becomes OPJ_CLRSPC_UNKNOWN and is not refused here.
OPJ_COLOR_SPACE ColorSpace(int32_t space)
{
    switch (space) {
    case UJpegEncoder::COLOR_SPACE_GRAY:
        return OPJ_CLRSPC_GRAY;
    case UJpegEncoder::COLOR_SPACE_RGB:
        return OPJ_CLRSPC_SRGB;
    case UJpegEncoder::COLOR_SPACE_YCBCR:
        return OPJ_CLRSPC_SYCC;
    default:
        return OPJ_CLRSPC_UNKNOWN;
    }
}

}  // namespace

UJpeg2000Encoder::~UJpeg2000Encoder() = default;

// The two branches nearly meet at quality 50, close to 0.02. Quality 1 gives about 0.010 and
// quality 100 about 0.301. Nothing in the class clears the flag, so an object given a quality no
// longer codes losslessly.
void UJpeg2000Encoder::SetQuality(float quality)
{
    const double q = std::clamp(double(quality), 1.0, 100.0);
    m_dQuality = q;
    m_dRate = q < 50.0 ? 1.0 / (100.0 - q) : q * q * 0.0000374 - 0.0733;
    m_bRateSet = true;
}

void UJpeg2000Encoder::SetBytesPerSample(uint16_t bytes)
{
    m_nBytesPerSample = bytes;
}

// Stored unchecked, like the sample width. Encode tests the two together, so the setters may be
// called in either order.
void UJpeg2000Encoder::SetBitsPerSample(uint16_t bits)
{
    m_nBitsPerSample = bits;
}

bool UJpeg2000Encoder::IsRateSet() const
{
    return m_bRateSet;
}

double UJpeg2000Encoder::GetQuality() const
{
    return m_dQuality;
}

// The unrounded rate, 0 until a quality is set.
double UJpeg2000Encoder::GetRate() const
{
    return m_dRate;
}

bool UJpeg2000Encoder::Encode(uint16_t columns, uint16_t rows, int32_t colorSpace, uint16_t samplesPerPixel,
                              const uint8_t* samples, unsigned char*& out, uint32_t& length)
{
    // Cleared first, so every failure leaves a null pointer and length 0.
    out = nullptr;
    length = 0;
    if (samples == nullptr || columns == 0 || rows == 0 || (samplesPerPixel != 1 && samplesPerPixel != 3))
        return false;
    const uint16_t bytes = m_nBytesPerSample;
    if (bytes != 1 && bytes != 2 && bytes != 4)
        return false;
    // The codec handles at most 31 significant bits.
    if (m_nBitsPerSample == 0 || m_nBitsPerSample > std::min(8 * bytes, 31))
        return false;

    std::vector<opj_image_cmptparm_t> parameters(samplesPerPixel);
    for (opj_image_cmptparm_t& p : parameters) {
        std::memset(&p, 0, sizeof p);
        p.dx = 1;
        p.dy = 1;
        p.w = columns;
        p.h = rows;
        p.x0 = 0;
        p.y0 = 0;
        p.prec = m_nBitsPerSample;
        p.sgnd = 0;
    }
    std::unique_ptr<opj_image_t, ImageDeleter> image(
        opj_image_create(samplesPerPixel, parameters.data(), ColorSpace(colorSpace)));
    if (!image)
        return false;
    // opj_image_create sizes the components but leaves the image area to the caller.
    image->x0 = 0;
    image->y0 = 0;
    image->x1 = columns;
    image->y1 = rows;
    std::vector<int32_t*> planes(samplesPerPixel);
    // These point into the image's own component buffers, so RawToMatrix fills the image directly
    // and the image still owns them.
    for (uint16_t c = 0; c < samplesPerPixel; ++c) {
        planes[c] = image->comps[c].data;
        if (planes[c] == nullptr)
            return false;
    }
    if (!RawToMatrix(samples, planes.data(), columns, rows, samplesPerPixel, colorSpace, bytes))
        return false;

    opj_cparameters_t setup;
    opj_set_default_encoder_parameters(&setup);
    setup.tcp_numlayers = 1;
    setup.cp_disto_alloc = 1;
    if (m_bRateSet) {
        // The rate is the target size as a fraction of the uncompressed
        // size, kept to three decimals; the codec wants the ratio.
        char text[32];
        // Quality 80 gives 0.16606, printed as 0.166, hence a ratio of about 6.02.
        std::snprintf(text, sizeof text, "%.3f", m_dRate);
        const double rate = std::strtod(text, nullptr);
        // Written as a negation so that a NaN rate, which a NaN quality leads to, fails as well.
        if (!(rate > 0.0))
            return false;
        setup.tcp_rates[0] = float(1.0 / rate);
        setup.irreversible = 1;
    } else {
        // A ratio of 0 sets no size limit, which lossless coding needs along with the reversible
        // wavelet.
        setup.tcp_rates[0] = 0;
        setup.irreversible = 0;
    }
    // The colour transform decorrelates RGB only; YCbCr data is coded as is.
    setup.tcp_mct = (samplesPerPixel == 3 && colorSpace == COLOR_SPACE_RGB) ? 1 : 0;
    // The codec needs at least one pixel per band at the lowest resolution.
    int resolutions = 1;
    // A smaller side of 20 gives 5 resolutions, as 20 >> 4 is 1 and 20 >> 5 is 0; from 32 upwards
    // it is 6.
    for (unsigned smallest = std::min(columns, rows); resolutions < 6 && (smallest >> resolutions) > 0;)
        ++resolutions;
    setup.numresolution = resolutions;

    std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_compress(OPJ_CODEC_J2K));
    if (!codec)
        return false;
    opj_set_info_handler(codec.get(), Quiet, nullptr);
    opj_set_warning_handler(codec.get(), Quiet, nullptr);
    opj_set_error_handler(codec.get(), Quiet, nullptr);
    if (!opj_setup_encoder(codec.get(), &setup, image.get()))
        return false;

    // Declared outside the block so that it outlives the stream that holds a pointer to it.
    MemorySink sink;
    {
        std::unique_ptr<opj_stream_t, StreamDeleter> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE));
        if (!stream)
            return false;
        opj_stream_set_write_function(stream.get(), WriteSink);
        opj_stream_set_skip_function(stream.get(), SkipSink);
        opj_stream_set_seek_function(stream.get(), SeekSink);
        opj_stream_set_user_data(stream.get(), &sink, nullptr);
        if (!opj_start_compress(codec.get(), image.get(), stream.get()) || !opj_encode(codec.get(), stream.get()) ||
            !opj_end_compress(codec.get(), stream.get()))
            return false;
    }
    // The length is returned in 32 bits, so a longer stream is refused rather than cut.
    if (sink.bytes.empty() || sink.bytes.size() > 0xFFFFFFFFu)
        return false;
    // Allocated with new[]; the caller owns it and must free it with delete[].
    unsigned char* result = new (std::nothrow) unsigned char[sink.bytes.size()];
    if (result == nullptr)
        return false;
    std::memcpy(result, sink.bytes.data(), sink.bytes.size());
    out = result;
    length = uint32_t(sink.bytes.size());
    return true;
}

bool UJpeg2000Encoder::Encode(uint16_t columns, uint16_t rows, int32_t colorSpace, uint16_t samplesPerPixel,
                              const uint16_t* samples, unsigned char*& out, uint32_t& length)
{
    // The pointer type does not set the sample width: 16-bit samples need SetBytesPerSample(2)
    // first, as the default is 1.
    return Encode(columns, rows, colorSpace, samplesPerPixel, reinterpret_cast<const uint8_t*>(samples), out, length);
}

uint16_t UJpeg2000Encoder::GetBytesPerSample()
{
    return m_nBytesPerSample;
}

uint16_t UJpeg2000Encoder::GetBitsPerSample()
{
    return m_nBitsPerSample;
}
