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
    std::vector<unsigned char> matrix(static_cast<size_t>(w) * h, 0);
    for (int i = 0; i < Count(); ++i)
    {
        const int x = m_Work[kHeader + 2 * i];
        const int y = m_Work[kHeader + 2 * i + 1];
        if (x >= 0 && x < w && y >= 0 && y < h)
            matrix[static_cast<size_t>(y) * w + x] = 1;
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
    for (int y = 0; y < h; ++y)
    {
        const auto dy = static_cast<float>(y - cy);
        const float dyn = dy * n;
        const float dyc = dy * c;
        for (int x = 0; x < w; ++x)
        {
            const auto sx = static_cast<short>(Round(dxc[static_cast<size_t>(x)] + dyn + fx));
            if (sx < 0 || sx >= w)
                continue;
            const auto sy = static_cast<short>(Round(dyc - dxn[static_cast<size_t>(x)] + fy));
            if (sy >= 0 && sy < h && matrix[static_cast<size_t>(sy) * w + sx] != 0)
                Append(x, y);
        }
    }
}

short* UBitPatternTransformer::GetBitMapData()
{
    const int w = Width();
    const int h = Height();
    int kept = 0;
    for (int i = 0; i < Count(); ++i)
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
