#include "ByteSwap.h"

#include "UException.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// The arrays may sit at any address (elements inside packed records), so
// every access goes through memcpy or unaligned vector loads.
template <typename T, T (*Swap)(T)>
void SwapScalar(unsigned char* p, size_t count)
{
    for (size_t i = 0; i < count; ++i, p += sizeof(T))
    {
        T v;
        std::memcpy(&v, p, sizeof(T));
        v = Swap(v);
        std::memcpy(p, &v, sizeof(T));
    }
}

uint16_t Swap16(uint16_t v) { return __builtin_bswap16(v); }
uint32_t Swap32(uint32_t v) { return __builtin_bswap32(v); }

#if defined(__SSE2__)
// SSE2 has no byte shuffle: a 16-bit lane swaps its bytes with two shifts,
// and a 32-bit lane first exchanges its two 16-bit halves.
inline __m128i SwapLanes16(__m128i v)
{
    return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}

inline __m128i SwapLanes32(__m128i v)
{
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    return SwapLanes16(v);
}

// Swaps whole 64-byte blocks (four vectors per step, so the loads of one
// step overlap the work of the previous one) and then single vectors;
// returns the number of bytes done.
template <__m128i (*SwapLanes)(__m128i)>
size_t SwapBlocks(unsigned char* p, size_t bytes)
{
    size_t done = 0;
    for (; done + 64 <= bytes; done += 64)
    {
        auto* q = reinterpret_cast<__m128i*>(p + done);
        const __m128i a = _mm_loadu_si128(q);
        const __m128i b = _mm_loadu_si128(q + 1);
        const __m128i c = _mm_loadu_si128(q + 2);
        const __m128i d = _mm_loadu_si128(q + 3);
        _mm_storeu_si128(q, SwapLanes(a));
        _mm_storeu_si128(q + 1, SwapLanes(b));
        _mm_storeu_si128(q + 2, SwapLanes(c));
        _mm_storeu_si128(q + 3, SwapLanes(d));
    }
    for (; done + 16 <= bytes; done += 16)
    {
        auto* q = reinterpret_cast<__m128i*>(p + done);
        _mm_storeu_si128(q, SwapLanes(_mm_loadu_si128(q)));
    }
    return done;
}
#endif

template <typename T>
void SwapArray(void* values, int32_t count)
{
    if (count <= 0)
        return;
    ZUF_ASSERT_MSG(values != nullptr, "byte swap of a null array");
    if (values == nullptr)
        return;
    auto* p = static_cast<unsigned char*>(values);
    const size_t bytes = static_cast<size_t>(count) * sizeof(T);
    size_t done = 0;
#if defined(__SSE2__)
    if constexpr (sizeof(T) == 2)
        done = SwapBlocks<SwapLanes16>(p, bytes);
    else
        done = SwapBlocks<SwapLanes32>(p, bytes);
#endif
    if constexpr (sizeof(T) == 2)
        SwapScalar<uint16_t, Swap16>(p + done, (bytes - done) / 2);
    else
        SwapScalar<uint32_t, Swap32>(p + done, (bytes - done) / 4);
}
} // namespace

extern "C"
{
    uint16_t SWAP16BIT(uint16_t value) { return Swap16(value); }

    uint32_t SWAP32BIT(uint32_t value) { return Swap32(value); }

    void SWAP24BIT(void* bytes)
    {
        ZUF_ASSERT_MSG(bytes != nullptr, "byte swap of a null value");
        if (bytes == nullptr)
            return;
        auto* p = static_cast<unsigned char*>(bytes);
        const unsigned char first = p[0];
        p[0] = p[2];
        p[2] = first;
    }

    void SWAPWORD(uint16_t* values, int32_t count) { SwapArray<uint16_t>(values, count); }

    void SWAPDWORD(uint32_t* values, int32_t count) { SwapArray<uint32_t>(values, count); }
}
