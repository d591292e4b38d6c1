#pragma once

#include "UVavePrivateInfo.h"

#include <array>
#include <cstdint>

namespace DcmFrmDataStruct
{
class Dataset;
}

// The values the maker's scanners use when a file lacks its private
// attributes, and the rules that choose between them and the file's.
class UVavePrivateDefaults
{
public:
    // One row of the scanner's mapping table.
    struct MapRow
    {
        int32_t nSelector;
        double dSlope;
        int32_t nOffsetIn;
        int32_t nOffsetOut;
        int32_t nKey;
    };
    struct Rgb
    {
        uint8_t r;
        uint8_t g;
        uint8_t b;
    };

    static constexpr int32_t kMapRows = 32;

    UVavePrivateDefaults();

    // Fills the block from the data set and the defaults; the conversion
    // mode (CONVERSION_LUMA, CONVERSION_GAIN_LINEAR, CONVERSION_GAIN_INDEX).
    int32_t ReadPrivateInfo(UVavePrivateInfo& info, DcmFrmDataStruct::Dataset& dataset);

    int32_t m_nDefaultTableKey;
    int32_t m_nDefaultOverallGainPercent;
    double m_dOtherMakerOverallGain;
    std::array<MapRow, kMapRows> m_MapTable;
    std::array<Rgb, 256> m_DefaultColorMap;

private:
    // Slope and offsets from the row; false (nothing set) when none matches.
    bool ApplyRow(UVavePrivateInfo& info, bool byKey, int32_t value) const;
};
