/*
 * Holds the state shared by the pixel coders and converts samples between colour types and between
 * plane and pixel order. The functions in the anonymous namespace go from a source buffer to a
 * destination; the static class methods wrap them, mostly through InPlace, to work on one buffer.
 * A concrete coder gets its settings from SetOption and its pixels from Read, can pass them
 * through ConvertedInput before encoding, and fills m_pMemMng and m_nSize, from which Write hands
 * the result out.
 */
#include "UCoder.h"

#include "UCoderMemMng.h"

#include <cstring>

namespace
{
// Truncates toward zero, then clamps to a byte, as the colour formulas ask.
inline unsigned char ToByte(float v)
{
    // The negated test also sends NaN to 0, which would otherwise reach the integer cast, where
    // its result is undefined. Values between -1 and 0 pass and truncate to 0; 84.98 becomes 84,
    // not 85.
    if (!(v > -1.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    const int i = static_cast<int>(v);
    return static_cast<unsigned char>(i < 0 ? 0 : i);
}

bool IsMono(COLOR_TYPE c)
{
    return c == COLOR_MONOCHROME1 || c == COLOR_MONOCHROME2;
}

// Moves between plane-by-plane and pixel-by-pixel order from src to dst.
void Interleave(const unsigned char* src, unsigned char* dst, int32_t count, int32_t planes, bool reverse)
{
    if (planes == 3 && !reverse)
    {
        const unsigned char* p0 = src;
        const unsigned char* p1 = src + count;
        const unsigned char* p2 = src + 2 * static_cast<size_t>(count);
        for (int32_t i = 0; i < count; ++i, dst += 3)
        {
            dst[0] = p0[i];
            dst[1] = p1[i];
            dst[2] = p2[i];
        }
        return;
    }
    // Two planes in reverse order hold 16-bit samples with the high bytes first: H0 H1 L0 L1
    // becomes L0 H0 L1 H1, which is little-endian pairs.
    if (planes == 2 && reverse)
    {
        const unsigned char* hi = src;
        const unsigned char* lo = src + count;
        for (int32_t i = 0; i < count; ++i, dst += 2)
        {
            dst[0] = lo[i];
            dst[1] = hi[i];
        }
        return;
    }
    // Byte k of a pixel comes from plane k, or from plane planes-1-k when reversed; out then
    // advances one whole pixel at a time.
    for (int32_t k = 0; k < planes; ++k)
    {
        const unsigned char* plane = src + static_cast<size_t>(reverse ? planes - 1 - k : k) * count;
        unsigned char* out = dst + k;
        for (int32_t i = 0; i < count; ++i, out += planes)
            *out = plane[i];
    }
}

// Inverse of Interleave for the same planes and reverse: byte k of a pixel goes to plane k, or to
// plane planes-1-k when reversed. The buffers must not overlap, since a plane is written while
// bytes of later planes are still to be read.
void Deinterleave(const unsigned char* src, unsigned char* dst, int32_t count, int32_t planes, bool reverse)
{
    for (int32_t k = 0; k < planes; ++k)
    {
        unsigned char* plane = dst + static_cast<size_t>(reverse ? planes - 1 - k : k) * count;
        const unsigned char* in = src + k;
        for (int32_t i = 0; i < count; ++i, in += planes)
            plane[i] = *in;
    }
}

bool PlaneOrderInto(const unsigned char* src, unsigned char* dst, int32_t len, int32_t planes, bool reverse,
                    bool toPlanes)
{
    if (!src || !dst || len < 0 || planes < 1 || len % planes != 0)
        return false;
    const int32_t count = len / planes;
    if (toPlanes)
        Deinterleave(src, dst, count, planes, reverse);
    else
        Interleave(src, dst, count, planes, reverse);
    return true;
}

// Reads pixel i of three-component data in either layout.
struct Triple
{
    const unsigned char* a;
    const unsigned char* b;
    const unsigned char* c;
    // Distance between neighbouring samples of one component: 1 by plane, 3 by pixel.
    size_t step;
};

// n is the pixel count, not the byte count. With n = 4, pixel 2 is read at offsets 2, 6 and 10 by
// plane, and at 6, 7 and 8 by pixel.
Triple Planes(const unsigned char* data, int32_t n, bool byPlane)
{
    if (byPlane)
        return {data, data + n, data + 2 * static_cast<size_t>(n), 1};
    return {data, data + 1, data + 2, 3};
}

struct OutTriple
{
    unsigned char* a;
    unsigned char* b;
    unsigned char* c;
    size_t step;
};

// Writable counterpart of Planes. Source and destination layouts are chosen independently, so a
// colour conversion can reorder the data in the same pass.
OutTriple OutPlanes(unsigned char* data, int32_t n, bool byPlane)
{
    if (byPlane)
        return {data, data + n, data + 2 * static_cast<size_t>(n), 1};
    return {data, data + 1, data + 2, 3};
}

bool RGB2YBRInto(const unsigned char* src, unsigned char* dst, int32_t len, bool srcByPlane, bool dstByPlane)
{
    if (!src || !dst || len < 0 || len % 3 != 0)
        return false;
    const int32_t n = len / 3;
    const Triple in = Planes(src, n, srcByPlane);
    const OutTriple out = OutPlanes(dst, n, dstByPlane);
    for (int32_t i = 0; i < n; ++i)
    {
        const size_t s = i * in.step;
        const size_t d = i * out.step;
        const float r = in.a[s];
        const float g = in.b[s];
        const float b = in.c[s];
        // Pure red (255, 0, 0) gives Y 76.2, Cb 84.98 and Cr 255.5, stored as 76, 84 and 255 after
        // truncation and clamping.
        out.a[d] = ToByte(0.299f * r + 0.587f * g + 0.114f * b);
        out.b[d] = ToByte(-0.1687f * r - 0.3313f * g + 0.5f * b + 128.0f);
        out.c[d] = ToByte(0.5f * r - 0.4187f * g - 0.0813f * b + 128.0f);
    }
    return true;
}

bool YBR2RGBInto(const unsigned char* src, unsigned char* dst, int32_t len, bool srcByPlane, bool dstByPlane)
{
    if (!src || !dst || len < 0 || len % 3 != 0)
        return false;
    const int32_t n = len / 3;
    const Triple in = Planes(src, n, srcByPlane);
    const OutTriple out = OutPlanes(dst, n, dstByPlane);
    for (int32_t i = 0; i < n; ++i)
    {
        const size_t s = i * in.step;
        const size_t d = i * out.step;
        const float y = in.a[s];
        // Chroma is stored with an offset of 128, so it is centred on zero first. The stored red
        // 76, 84, 255 gives cb -44 and cr 127, hence 254, 0, 0: a round trip is not exact.
        const float cb = static_cast<float>(in.b[s]) - 128.0f;
        const float cr = static_cast<float>(in.c[s]) - 128.0f;
        out.a[d] = ToByte(y + 1.402f * cr);
        out.b[d] = ToByte(y - 0.3441f * cb - 0.7141f * cr);
        out.c[d] = ToByte(y + 1.772f * cb - 0.0001f * cr);
    }
    return true;
}

// Runs an out-of-place conversion through a temporary copy, then copies the
// result back over the data.
template <typename F>
bool InPlace(unsigned char* data, int32_t len, F&& convert)
{
    if (!data || len < 0)
        return false;
    // The data are overwritten only after convert succeeds, so a refused conversion leaves them as
    // they were. convert must write all len bytes, because the whole copy goes back.
    std::vector<unsigned char> temp(static_cast<size_t>(len));
    if (!convert(data, temp.data()))
        return false;
    if (len > 0)
        std::memcpy(data, temp.data(), static_cast<size_t>(len));
    return true;
}

// Each sample becomes mask - sample, so running it twice restores the significant bits. len counts
// bytes, not samples, and src may equal dst.
bool MonoInvertInto(const unsigned char* src, unsigned char* dst, int32_t len, int32_t bits, int32_t bytesPerSample)
{
    if (!src || !dst || len < 0)
        return false;
    if (bytesPerSample == 1)
    {
        if (bits < 1 || bits > 8)
            return false;
        const unsigned mask = (1u << bits) - 1u;
        for (int32_t i = 0; i < len; ++i)
            dst[i] = static_cast<unsigned char>(mask - (src[i] & mask));
        return true;
    }
    if (bytesPerSample == 2)
    {
        if (bits < 1 || bits > 16 || len % 2 != 0)
            return false;
        const unsigned mask = (1u << bits) - 1u;
        for (int32_t i = 0; i < len; i += 2)
        {
            // Both bytes are read before either is written, which is what allows src == dst. With
            // bits = 12, bytes 34 F2 read as F234, mask to 234, invert to DCB and are stored as CB
            // 0D.
            const unsigned v = static_cast<unsigned>(src[i]) | (static_cast<unsigned>(src[i + 1]) << 8);
            const unsigned w = mask - (v & mask);
            dst[i] = static_cast<unsigned char>(w & 0xFF);
            dst[i + 1] = static_cast<unsigned char>(w >> 8);
        }
        return true;
    }
    return false;
}
} // namespace

// No output store exists yet: the concrete coder creates m_pMemMng, and Write returns 0 while it
// is null.
UCoder::UCoder()
    : nQuality(0), bReserved1(true), bReserved2(true), eRawColor(COLOR_UNKNOWN), bRawByPlane(false),
      eCodedColor(COLOR_UNKNOWN), bCodedByPlane(false), nColumns(0), nRows(0), nBitsAllocated(0), nBitsStored(0),
      nOutRows(0), nOutColumns(0), nOutBitsPerPixel(0), eOutColor(COLOR_UNKNOWN), bOutByPlane(false),
      m_pInput(nullptr), m_nInputLen(0), m_pMemMng(nullptr), m_nSize(0)
{
}

UCoder::~UCoder() = default;

int32_t UCoder::Write(void* dest, uint32_t capacity)
{
    if (!dest || !m_pMemMng)
        return 0;
    if (capacity < m_nSize)
        return 0;
    // Output copies Total() bytes without knowing the capacity, so the check above relies on the
    // coder keeping m_nSize equal to the store's total.
    m_pMemMng->Output(dest);
    return 1;
}

void UCoder::SetOption(const UCODER_OPTION* option)
{
    if (!option)
        return;
    nQuality = option->nQuality;
    bReserved1 = option->bReserved1;
    bReserved2 = option->bReserved2;
    eRawColor = option->eRawColor;
    bRawByPlane = option->bRawByPlane;
    eCodedColor = option->eCodedColor;
    bCodedByPlane = option->bCodedByPlane;
    nColumns = option->nColumns;
    nRows = option->nRows;
    nBitsAllocated = option->nBitsAllocated;
    nBitsStored = option->nBitsStored;
}

void UCoder::Read(const unsigned char* data, int32_t len)
{
    m_pInput = data;
    m_nInputLen = len;
}

bool UCoder::ByPixel2ByPlane(unsigned char* data, int32_t len, int32_t planes, bool reverse)
{
    // planes is tested before the modulo, which would otherwise divide by zero, and all of this
    // before InPlace allocates its copy.
    if (!data || planes < 1 || len < 0 || len % planes != 0)
        return false;
    return InPlace(data, len, [&](const unsigned char* s, unsigned char* d) {
        return PlaneOrderInto(s, d, len, planes, reverse, true);
    });
}

bool UCoder::ByPlane2ByPixel(unsigned char* data, int32_t len, int32_t planes, bool reverse)
{
    if (!data || planes < 1 || len < 0 || len % planes != 0)
        return false;
    return InPlace(data, len, [&](const unsigned char* s, unsigned char* d) {
        return PlaneOrderInto(s, d, len, planes, reverse, false);
    });
}

bool UCoder::ByPlane2ByPixelInto(const unsigned char* src, unsigned char* dst, int32_t len, int32_t planes,
                                 bool reverse)
{
    return PlaneOrderInto(src, dst, len, planes, reverse, false);
}

bool UCoder::Mono1Mono2Convert(unsigned char* data, int32_t len, int32_t bits, int32_t bytesPerSample)
{
    // Each sample depends only on itself, so the work is done in place.
    return MonoInvertInto(data, data, len, bits, bytesPerSample);
}

bool UCoder::RGB2YBR(unsigned char* data, int32_t len, bool srcByPlane, bool dstByPlane)
{
    if (!data || len < 0 || len % 3 != 0)
        return false;
    return InPlace(data, len, [&](const unsigned char* s, unsigned char* d) {
        return RGB2YBRInto(s, d, len, srcByPlane, dstByPlane);
    });
}

bool UCoder::YBR2RGB(unsigned char* data, int32_t len, bool srcByPlane, bool dstByPlane)
{
    if (!data || len < 0 || len % 3 != 0)
        return false;
    return InPlace(data, len, [&](const unsigned char* s, unsigned char* d) {
        return YBR2RGBInto(s, d, len, srcByPlane, dstByPlane);
    });
}

bool UCoder::ConvertColorSpaceInto(const unsigned char* src, unsigned char* dst, int32_t len, COLOR_TYPE srcColor,
                                   bool srcByPlane, int32_t planes, int32_t bits, COLOR_TYPE dstColor,
                                   bool dstByPlane)
{
    if (!src || !dst || len < 0)
        return false;
    if (srcColor == dstColor)
    {
        if (srcByPlane == dstByPlane)
        {
            if (len > 0 && src != dst)
                std::memcpy(dst, src, static_cast<size_t>(len));
            return true;
        }
        // The layouts differ here, so a source that is not by plane means the target is: the
        // direction follows from srcByPlane alone.
        return PlaneOrderInto(src, dst, len, planes, false, !srcByPlane);
    }
    // For monochrome data planes carries the bytes per sample, 1 or 2, and the layout flags are
    // ignored.
    if (IsMono(srcColor) && IsMono(dstColor))
        return MonoInvertInto(src, dst, len, bits, planes);
    // The colour formulas work on 8-bit samples, three per pixel.
    if (srcColor == COLOR_RGB && dstColor == COLOR_YBR_FULL)
        return planes == 3 && RGB2YBRInto(src, dst, len, srcByPlane, dstByPlane);
    if (srcColor == COLOR_YBR_FULL && dstColor == COLOR_RGB)
        return planes == 3 && YBR2RGBInto(src, dst, len, srcByPlane, dstByPlane);
    // Other colour pairs are refused, COLOR_YBR_FULL_422 to COLOR_RGB for example.
    return false;
}

bool UCoder::ConvertColorSpace(unsigned char* data, int32_t len, COLOR_TYPE src, bool srcByPlane, int32_t planes,
                               int32_t bits, COLOR_TYPE dst, bool dstByPlane)
{
    if (!data || len < 0)
        return false;
    if (src == dst && srcByPlane == dstByPlane)
        return true;
    if (IsMono(src) && IsMono(dst))
        return Mono1Mono2Convert(data, len, bits, planes);
    return InPlace(data, len, [&](const unsigned char* s, unsigned char* d) {
        return ConvertColorSpaceInto(s, d, len, src, srcByPlane, planes, bits, dst, dstByPlane);
    });
}

const unsigned char* UCoder::ConvertedInput(COLOR_TYPE src, bool srcByPlane, int32_t planes, int32_t bits,
                                            COLOR_TYPE dst, bool dstByPlane)
{
    if (!m_pInput || m_nInputLen < 0)
        return nullptr;
    if (src == dst && srcByPlane == dstByPlane)
        return m_pInput;
    // The supported conversions keep the byte count, so a buffer of the input's length is enough.
    m_vecConverted.resize(static_cast<size_t>(m_nInputLen));
    if (!ConvertColorSpaceInto(m_pInput, m_vecConverted.data(), m_nInputLen, src, srcByPlane, planes, bits, dst,
                               dstByPlane))
        return nullptr;
    return m_vecConverted.data();
}
