/*
 * Fetches the main display's active surface handles, reads the surfaces one after the other in
 * list order and lays them over each other in the caller's buffer. ReadSurface either copies a
 * surface straight in or reads it row by row and hands each row to BlendPixels. The buffer must
 * hold the whole rectangle and should be filled beforehand, because uncovered pixels keep their
 * old values.
 */
#include "UImgMerge.h"

#include "DXDirtyRect.h"
#include "UDisplayDevice.h"
#include "UDisplayDeviceManager.h"
#include "UDisplaySurface.h"
#include "UGlobalSurface.h"
#include "URect.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{
long PixelCount(const URect& rect)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return 0;
    return static_cast<long>(rect.Width()) * rect.Height();
}
} // namespace

// One channel: d + a * (s - d) / 255 on signed integers, truncated toward
// zero. The quotient is taken of the magnitude, a * |s - d| <= 65025, for
// which (x + 1 + (x >> 8)) >> 8 equals x / 255. The same form gives the
// alpha channel (s's alpha is a), a pixel of alpha 255 exactly (alpha made
// 255) and leaves the destination under alpha 0.
void UImgMerge::BlendPixels(unsigned int* destination, const unsigned int* source, long count)
{
    // Shared by both loops: with a count of 10 the vector loop takes 8 pixels and the scalar loop
    // the last 2. Both use the same arithmetic, so a pixel's result does not depend on which one
    // handles it.
    long i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    auto half = [&](__m128i s, __m128i d) {
        // Copies each pixel's alpha, its fourth 16-bit lane, into all four of its lanes.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i diff = _mm_sub_epi16(s, d);
        // The sign is 0 or -1 per lane; XOR with it and then subtracting it negates exactly the
        // negative lanes. The last step uses the same trick to give the quotient its sign back.
        const __m128i sign = _mm_srai_epi16(diff, 15);
        const __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(diff, sign), sign);
        // The product can exceed 32767, so the lanes count as unsigned from here and the shifts
        // must be logical. The largest sum, 65025 + 1 + 254 = 65280, still fits 16 bits.
        const __m128i x = _mm_mullo_epi16(magnitude, a);
        const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        return _mm_add_epi16(d, _mm_sub_epi16(_mm_xor_si128(q, sign), sign));
    };
    for (; i + 4 <= count; i += 4)
    {
        // Unaligned loads and stores, so the pixel pointers need no 16-byte alignment.
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        const __m128i low = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i high = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i)
    {
        const unsigned int s = source[i];
        const unsigned int d = destination[i];
        const int a = static_cast<int>(s >> 24);
        unsigned int out = 0;
        for (int shift = 0; shift < 32; shift += 8)
        {
            const int sc = static_cast<int>((s >> shift) & 0xFFu);
            const int dc = static_cast<int>((d >> shift) & 0xFFu);
            const int diff = sc - dc;
            const int x = a * (diff < 0 ? -diff : diff);
            // With a = 128, sc = 200 and dc = 100, x is 12800 and q is 12851 >> 8 = 50, giving
            // 150. The alpha channel over an opaque pixel has sc = 128 and dc = 255: x is 16256, q
            // is 63 and the result 192.
            const int q = (x + 1 + (x >> 8)) >> 8;
            out |= static_cast<unsigned int>(dc + (diff < 0 ? -q : q)) << shift;
        }
        destination[i] = out;
    }
}

// The array must have room for MAX_SURFACE_NR handles whatever the count, because all of it is
// preset to -1. Without a device it is not touched and 0 comes back.
int UImgMerge::ReadActiveList(UDisplayDevice* device, int* handles)
{
    if (device == nullptr)
        return 0;
    const int count = std::clamp(device->GetActiveSurfaceCount(), 0, UDisplayDevice::MAX_SURFACE_NR);
    std::fill(handles, handles + UDisplayDevice::MAX_SURFACE_NR, -1);
    device->GetActiveSurfaceList(handles, count);
    return count;
}

void UImgMerge::ReadSurface(UDisplayDevice* device, int handle, unsigned int* pixels, const URect& rect, bool blend)
{
    UDisplaySurface* surface = device != nullptr ? device->GetSurfacePtr(handle) : nullptr;
    if (surface == nullptr || PixelCount(rect) == 0 || pixels == nullptr)
        return;
    const int width = rect.Width();
    if (!blend)
    {
        const RECT area{rect.Left(), rect.Top(), rect.Right(), rect.Bottom()};
        surface->GetSurfaceData(reinterpret_cast<int*>(pixels), width, &area, false);
        return;
    }
    // Row by row through a small buffer; what the surface does not cover
    // stays transparent there and so leaves the pixels below unchanged.
    std::vector<unsigned int> row(static_cast<size_t>(width));
    for (int y = rect.Top(); y < rect.Bottom(); ++y)
    {
        // Cleared for each row; otherwise the previous row's pixels would be blended in again
        // wherever the surface does not cover this one.
        std::fill(row.begin(), row.end(), 0u);
        const RECT line{rect.Left(), y, rect.Right(), y + 1};
        surface->GetSurfaceData(reinterpret_cast<int*>(row.data()), width, &line, false);
        BlendPixels(pixels + static_cast<long>(y - rect.Top()) * width, row.data(), width);
    }
}

// Without a device the count is 0 and the pixels stay as they were.
void UImgMerge::GetPureUltrasoundImage(unsigned int* pixels, const URect& rect)
{
    UDisplayDevice* device = UDisplayDeviceManager::GetDevice(0);
    int handles[UDisplayDevice::MAX_SURFACE_NR];
    const int count = ReadActiveList(device, handles);
    for (int i = 0; i < count; ++i)
        if (handles[i] == UGlobalSurface::IMG)
            ReadSurface(device, handles[i], pixels, rect, false);
}

void UImgMerge::MergeUltrasoundImage(unsigned int* pixels, bool withoutGui, const URect& rect, bool skipTopmost)
{
    UDisplayDevice* device = UDisplayDeviceManager::GetDevice(0);
    if (device == nullptr)
        return;
    device->SurfaceLock();
    int handles[UDisplayDevice::MAX_SURFACE_NR];
    int count = ReadActiveList(device, handles);
    // Drops the last list entry before handles are looked at, so the topmost surface goes
    // whichever it is: of 4 handles, the first 3 remain.
    if (skipTopmost && count > 0)
        --count;
    for (int i = 0; i < count; ++i)
    {
        const int handle = handles[i];
        if (withoutGui && (handle == UGlobalSurface::GUI || handle == UGlobalSurface::CURSOR))
            continue;
        // The image surface is copied, so it replaces whatever lower surfaces left in the area it
        // covers; the order of the list matters.
        ReadSurface(device, handle, pixels, rect, handle != UGlobalSurface::IMG);
    }
    device->SurfaceUnLock();
}
