#include "UGreyLevelLut.h"

#include <cmath>

UGreyLevelLut::UGreyLevelLut() : m_Table(kEntries, 0)
{
}

void UGreyLevelLut::Build(float slope, uint16_t offsetIn, uint16_t offsetOut)
{
    // 16.16 fixed point: the start (with the rounding half) and the step.
    // Both are far inside int64 for any slope the files carry; beyond that
    // they saturate, so that 65,536 steps cannot overflow.
    auto fixed = [](double v) -> int64_t {
        const double scaled = std::trunc(v * 65536.0);
        if (!(scaled > -1.0e13))
        {
            return std::isnan(scaled) ? 0 : static_cast<int64_t>(-1.0e13);
        }
        return scaled < 1.0e13 ? static_cast<int64_t>(scaled) : static_cast<int64_t>(1.0e13);
    };
    int64_t d = fixed(double(offsetOut) - double(offsetIn) * double(slope) + 0.5);
    const int64_t e = fixed(double(slope));
    for (int32_t i = 0; i < kEntries; ++i)
    {
        if (d < 0)
        {
            m_Table[i] = 0;
        }
        else if (d < 0xFF0000)
        {
            m_Table[i] = static_cast<uint8_t>(d >> 16);
        }
        else
        {
            m_Table[i] = 255;
        }
        d += e;
    }
    m_fSlope = slope;
    m_nOffsetIn = offsetIn;
    m_nOffsetOut = offsetOut;
    m_nRebuild = 0;
    ++m_nBuilds;
}

void UGreyLevelLut::Map(uint8_t* out, const float* levels, int32_t count, float slope, uint16_t offsetIn,
                        uint16_t offsetOut)
{
    if (m_nRebuild != 0 || std::fabs(slope - m_fSlope) > 0.00001F || offsetIn != m_nOffsetIn ||
        offsetOut != m_nOffsetOut)
    {
        Build(slope, offsetIn, offsetOut);
    }
    if (!out || !levels)
    {
        return;
    }
    const uint8_t* table = m_Table.data();
    for (int32_t i = 0; i < count; ++i)
    {
        // The integer part; levels beyond the table (extreme gains) and NaN
        // take the nearest entry.
        const float level = levels[i];
        int32_t index = 0;
        if (level >= float(kEntries - 1))
        {
            index = kEntries - 1;
        }
        else if (level > 0.0F)
        {
            index = static_cast<int32_t>(level);
        }
        out[i] = table[index];
    }
}
