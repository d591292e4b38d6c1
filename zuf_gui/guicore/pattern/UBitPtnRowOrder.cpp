#include "UBitPtnRowOrder.h"

#include <algorithm>
#include <array>

void UBitPtnRowOrder::Build(const UBitPtnDotQueue& dots)
{
    const size_t n = size_t(dots.Length());
    mKeys.resize(n);
    // A byte at a time from the lowest (a radix sort): four passes over the
    // keys at most, not n log n steps, since a pattern that changes between
    // moves has this made again before each.
    std::array<std::array<uint32_t, 256>, 4> counts{};
    for (size_t i = 0; i < n; ++i)
    {
        const UBitPtnDot& dot = dots.At(int(i));
        const uint32_t key = KeyOf(dot.mX, dot.mY);
        mKeys[i] = key;
        for (int b = 0; b < 4; ++b)
            ++counts[size_t(b)][(key >> (8 * b)) & 0xFFu];
    }
    std::vector<uint32_t> other(n);
    for (int b = 0; b < 4; ++b)
    {
        std::array<uint32_t, 256>& count = counts[size_t(b)];
        // A byte every key shares leaves the order as it is.
        if (n == 0 || std::find(count.begin(), count.end(), uint32_t(n)) != count.end())
            continue;
        uint32_t sum = 0;
        for (uint32_t& c : count)
        {
            const uint32_t here = c;
            c = sum;
            sum += here;
        }
        for (const uint32_t key : mKeys)
            other[count[(key >> (8 * b)) & 0xFFu]++] = key;
        mKeys.swap(other);
    }
    mMinX = mMaxX = mMinY = mMaxY = 0;
    if (n > 0)
    {
        mMinY = YOf(mKeys.front());
        mMaxY = YOf(mKeys.back());
        mMinX = mMaxX = XOf(mKeys.front());
        for (const uint32_t key : mKeys)
        {
            mMinX = std::min(mMinX, XOf(key));
            mMaxX = std::max(mMaxX, XOf(key));
        }
    }
    mStamp = dots.Stamp();
    m_bBuilt = true;
}
