#include "UBitPatternTransformer.h"

#include "UException.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kHeader = 8;

// Add one half and drop the fraction toward zero.
int Round(float v)
{
    return static_cast<int>(v + 0.5f);
}

int Positive(short v)
{
    return v > 0 ? v : 0;
}
} // namespace

UBitPatternTransformer::UBitPatternTransformer(const short* source) : m_pSource(source)
{
    ZUF_ASSERT(source);
    m_Work.assign(kHeader, 0);
    if (source == nullptr)
        return;
    const int n = Positive(source[0]);
    const size_t room = kHeader + 2 * static_cast<size_t>(Positive(source[6])) * Positive(source[7]);
    m_Work.reserve(std::max(room, kHeader + 2 * static_cast<size_t>(n)));
    m_Work.assign(source, source + kHeader + 2 * static_cast<size_t>(n));
    m_Work[0] = static_cast<short>(n);
}

UBitPatternTransformer::~UBitPatternTransformer() = default;

int UBitPatternTransformer::SourceWidth() const
{
    return m_pSource != nullptr ? m_pSource[6] : 0;
}

int UBitPatternTransformer::SourceHeight() const
{
    return m_pSource != nullptr ? m_pSource[7] : 0;
}

std::vector<unsigned char> UBitPatternTransformer::Occupancy() const
{
    const int w = std::max(Width(), 0);
    const int h = std::max(Height(), 0);
    // One cell more than the box, always 0: the rotation's pixels outside
    // the box read it instead of taking a branch.
    std::vector<unsigned char> matrix(static_cast<size_t>(w) * h + 1, 0);
    // The count and the dots read once: a byte written through the matrix
    // could be any object to the compiler, which would read both again.
    const int count = Count();
    const short* const dots = m_Work.data() + kHeader;
    unsigned char* const cells = matrix.data();
    for (int i = 0; i < count; ++i)
    {
        const int x = dots[2 * i];
        const int y = dots[2 * i + 1];
        if (x >= 0 && x < w && y >= 0 && y < h)
            cells[static_cast<size_t>(y) * w + x] = 1;
    }
    return matrix;
}

void UBitPatternTransformer::Empty()
{
    m_Work.resize(kHeader);
    m_Work[0] = 0;
    // Room for a dot on every pixel of the box, as many as an image counts.
    const size_t pixels = static_cast<size_t>(std::max(Width(), 0)) * static_cast<size_t>(std::max(Height(), 0));
    m_Work.reserve(kHeader + 2 * std::min(pixels, static_cast<size_t>(kMaxDots)));
}

void UBitPatternTransformer::Append(int x, int y)
{
    if (Count() >= kMaxDots)
        return; // the format cannot count more
    m_Work.push_back(static_cast<short>(x));
    m_Work.push_back(static_cast<short>(y));
    ++m_Work[0];
}

void UBitPatternTransformer::Centre(float s)
{
    const int w = Width();
    const int h = Height();
    const int w2 = Round(static_cast<float>(w) * s);
    const int h2 = Round(static_cast<float>(h) * s);
    const int dx = (w2 - w) / 2;
    const int dy = (h2 - h) / 2;
    m_Work[6] = static_cast<short>(w2);
    m_Work[7] = static_cast<short>(h2);
    for (int i = 0; i < Count(); ++i)
    {
        m_Work[kHeader + 2 * i] = static_cast<short>(m_Work[kHeader + 2 * i] + dx);
        m_Work[kHeader + 2 * i + 1] = static_cast<short>(m_Work[kHeader + 2 * i + 1] + dy);
    }
}

void UBitPatternTransformer::Scale(float s, short cx, short cy, bool center)
{
    m_bAllInside = false;
    if (s <= 1.0f)
    {
        const float fx = static_cast<float>(cx);
        const float fy = static_cast<float>(cy);
        for (int i = 0; i < Count(); ++i)
        {
            short& x = m_Work[kHeader + 2 * i];
            short& y = m_Work[kHeader + 2 * i + 1];
            x = static_cast<short>(Round(static_cast<float>(x - cx) * s + fx));
            y = static_cast<short>(Round(static_cast<float>(y - cy) * s + fy));
        }
    }
    else
    {
        const int w = std::max(Width(), 0);
        const int h = std::max(Height(), 0);
        const std::vector<unsigned char> matrix = Occupancy();
        Empty();
        const float inverse = 1.0f / s;
        for (int y = 0; y < h; ++y)
        {
            const auto sy = static_cast<short>(Round(inverse * static_cast<float>(y - cy) + static_cast<float>(cy)));
            for (int x = 0; x < w; ++x)
            {
                const auto sx =
                    static_cast<short>(Round(inverse * static_cast<float>(x - cx) + static_cast<float>(cx)));
                if (sx >= 0 && sx < w && sy >= 0 && sy < h && matrix[static_cast<size_t>(sy) * w + sx] != 0)
                    Append(x, y);
            }
        }
    }
    if (center)
        Centre(s);
}

void UBitPatternTransformer::Rotate(short degrees, short cx, short cy)
{
    const int w = std::max(Width(), 0);
    const int h = std::max(Height(), 0);
    const std::vector<unsigned char> matrix = Occupancy();
    Empty();
    const double r = degrees * 3.14159 / 180;
    const auto c = static_cast<float>(std::cos(r));
    const auto n = static_cast<float>(std::sin(r));
    const float fx = static_cast<float>(cx);
    const float fy = static_cast<float>(cy);
    // The column products once per column; each sum keeps the order
    // (dx c + dy n) + cx and (dy c - dx n) + cy.
    std::vector<float> dxc(static_cast<size_t>(w));
    std::vector<float> dxn(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x)
    {
        dxc[static_cast<size_t>(x)] = static_cast<float>(x - cx) * c;
        dxn[static_cast<size_t>(x)] = static_cast<float>(x - cx) * n;
    }
    // The dots go straight into the image, in Append's order and up to its
    // limit, without a branch on whether the pixel is a dot: half the
    // pixels of a dotted picture are, in no order a predictor could learn.
    // Each pixel's dot is written at the next free place, which only a hit
    // takes; the place one past the limit absorbs the misses after it.
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    const size_t limit = std::min(pixels, static_cast<size_t>(kMaxDots));
    m_Work.resize(kHeader + 2 * (limit + 1));
    short* const dots = m_Work.data() + kHeader;
    size_t count = 0;
    std::vector<short> rowX(static_cast<size_t>(w));
    std::vector<short> rowY(static_cast<size_t>(w));
    std::vector<int> rowCell(static_cast<size_t>(w));
    const auto w16 = static_cast<short>(w);
    const auto h16 = static_cast<short>(h);
    const int outside = static_cast<int>(pixels);
    const unsigned char* const cells = matrix.data();
    for (int y = 0; y < h; ++y)
    {
        const auto dy = static_cast<float>(y - cy);
        const float dyn = dy * n;
        const float dyc = dy * c;
        // The row's source coordinates first, in a loop the compiler runs
        // several pixels at a time.
        for (int x = 0; x < w; ++x)
        {
            rowX[static_cast<size_t>(x)] = static_cast<short>(Round(dxc[static_cast<size_t>(x)] + dyn + fx));
            rowY[static_cast<size_t>(x)] = static_cast<short>(Round(dyc - dxn[static_cast<size_t>(x)] + fy));
        }
        // Then each pixel's source cell (the always empty cell past the box
        // outside it), also several at a time: the coordinates and the box
        // are 16-bit values.
        for (int x = 0; x < w; ++x)
        {
            const short sx = rowX[static_cast<size_t>(x)];
            const short sy = rowY[static_cast<size_t>(x)];
            const bool inside = sx >= 0 && sx < w16 && sy >= 0 && sy < h16;
            rowCell[static_cast<size_t>(x)] = inside ? int(sy) * int(w16) + int(sx) : outside;
        }
        // Pixels outside the box at either end of the row take no dot.
        int first = 0;
        int end = w;
        while (first < end && rowCell[static_cast<size_t>(first)] == outside)
            ++first;
        while (end > first && rowCell[static_cast<size_t>(end - 1)] == outside)
            --end;
        const auto y16 = static_cast<short>(y);
        if (count + static_cast<size_t>(end - first) <= limit)
        {
            // The row cannot reach the limit: no test of it per pixel.
            for (int x = first; x < end; ++x)
            {
                dots[2 * count] = static_cast<short>(x);
                dots[2 * count + 1] = y16;
                count += cells[rowCell[static_cast<size_t>(x)]];
            }
            continue;
        }
        for (int x = first; x < end; ++x)
        {
            const bool hit = (cells[rowCell[static_cast<size_t>(x)]] != 0) & (count < limit);
            dots[2 * count] = static_cast<short>(x);
            dots[2 * count + 1] = y16;
            count += hit ? 1 : 0;
        }
    }
    m_Work.resize(kHeader + 2 * count);
    m_Work[0] = static_cast<short>(count);
    m_bAllInside = true;
}

short* UBitPatternTransformer::GetBitMapData()
{
    // A rotation writes only dots inside its box.
    if (m_bAllInside)
        return m_Work.data();
    const int w = Width();
    const int h = Height();
    // The dots up to the first one outside stay where they are.
    int kept = 0;
    while (kept < Count() && m_Work[kHeader + 2 * kept] >= 0 && m_Work[kHeader + 2 * kept] < w &&
           m_Work[kHeader + 2 * kept + 1] >= 0 && m_Work[kHeader + 2 * kept + 1] < h)
        ++kept;
    for (int i = kept; i < Count(); ++i)
    {
        const short x = m_Work[kHeader + 2 * i];
        const short y = m_Work[kHeader + 2 * i + 1];
        if (x >= 0 && x < w && y >= 0 && y < h)
        {
            m_Work[kHeader + 2 * kept] = x;
            m_Work[kHeader + 2 * kept + 1] = y;
            ++kept;
        }
    }
    m_Work.resize(kHeader + 2 * static_cast<size_t>(kept));
    m_Work[0] = static_cast<short>(kept);
    return m_Work.data();
}
