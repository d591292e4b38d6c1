#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// What the maker's contrast loops carry in private attributes to turn shown
// colours back into echo levels: the tint colour map, the applied gains and
// the constants of the scanner's linear mapping. A plain record, copied
// whole; its layout is fixed (the analysis hands it on as a block). Fields
// no attribute fills stay 0.
struct UVavePrivateInfo
{
    double m_dReserved0[2];
    // (8FF1,6030): picks the mapping-table row.
    double m_dMapSelector;
    // (8FF1,6031), dB.
    double m_dOverallGain;
    double m_dReserved1[256];
    // (8FF1,6034) values 1 to 8, dB.
    double m_dFirstGainSet[8];
    double m_dReserved2;
    // (9EF1,6002) values 1 to 8, dB.
    double m_dSecondGainSet[8];
    // (9EF1,6001) values 1 and 2.
    double m_dMapOffsetIn;
    double m_dMapOffsetOut;
    // (9EF1,6004).
    double m_dMapSlope;
    // (9EF1,6003), dB.
    double m_dGainConstant;
    // Buffers of the record's owner; null after reading a file.
    unsigned char* m_pOwnedBuffer1;
    unsigned char m_Reserved3[8];
    unsigned char* m_pOwnedBuffer2;
    unsigned char m_Reserved4[180];
    // (8FF1,6036), (8FF1,6037), (8FF1,6038): entry i from value i + 1.
    uint8_t m_Red[256];
    uint8_t m_Green[256];
    uint8_t m_Blue[256];
};

static_assert(std::is_trivially_copyable_v<UVavePrivateInfo> && std::is_standard_layout_v<UVavePrivateInfo>);
static_assert(offsetof(UVavePrivateInfo, m_dMapSelector) == 16);
static_assert(offsetof(UVavePrivateInfo, m_dOverallGain) == 24);
static_assert(offsetof(UVavePrivateInfo, m_dFirstGainSet) == 2080);
static_assert(offsetof(UVavePrivateInfo, m_dSecondGainSet) == 2152);
static_assert(offsetof(UVavePrivateInfo, m_dMapOffsetIn) == 2216);
static_assert(offsetof(UVavePrivateInfo, m_dMapSlope) == 2232);
static_assert(offsetof(UVavePrivateInfo, m_dGainConstant) == 2240);
static_assert(offsetof(UVavePrivateInfo, m_pOwnedBuffer1) == 2248);
static_assert(offsetof(UVavePrivateInfo, m_pOwnedBuffer2) == 2264);
static_assert(offsetof(UVavePrivateInfo, m_Red) == 2452);
static_assert(offsetof(UVavePrivateInfo, m_Blue) == 2964);
static_assert(sizeof(UVavePrivateInfo) == 3224);

// The conversion modes of an exam's colours (what each does is the
// analysis's): no private colour data, a file of the maker, another maker's
// file with the colour data.
enum : int32_t
{
    CONVERSION_LUMA = 0,
    CONVERSION_GAIN_LINEAR = 1,
    CONVERSION_GAIN_INDEX = 2,
};
