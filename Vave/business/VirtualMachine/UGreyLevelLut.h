#pragma once

#include <cstdint>
#include <vector>

// Turns linear echo levels (0 to 65535) into displayed grey levels by the
// scanner's linear mapping grey = slope x (level - offset in) + offset out,
// rounded and clamped to 0 .. 255. The 65,536-entry table is built in 16.16
// fixed point and kept until the mapping changes.
class UGreyLevelLut
{
public:
    static constexpr int32_t kEntries = 65536;

    UGreyLevelLut();

    // out[i] = the table entry of the integer part of levels[i]; levels
    // outside 0 .. 65535 take the nearest entry.
    void Map(uint8_t* out, const float* levels, int32_t count, float slope, uint16_t offsetIn, uint16_t offsetOut);

    // The table in use (empty before the first Map).
    const std::vector<uint8_t>& GetTable() const { return m_Table; }
    // How often the table was built.
    int32_t GetBuildCount() const { return m_nBuilds; }

private:
    void Build(float slope, uint16_t offsetIn, uint16_t offsetOut);

    std::vector<uint8_t> m_Table;
    // -1 until the first build: the table must be built.
    int32_t m_nRebuild = -1;
    float m_fSlope = 0.0F;
    uint16_t m_nOffsetIn = 0;
    uint16_t m_nOffsetOut = 0;
    int32_t m_nBuilds = 0;
};
