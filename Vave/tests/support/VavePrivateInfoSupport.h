#pragma once

// The private image information of the engine's tests and benchmarks: the
// colour maps and gains of the fixtures, and the JSON file the numpy
// reference (tests/tools/vave_reference.py) reads them from.

#include "UVavePrivateDefaults.h"
#include "UVavePrivateInfo.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace vave_analysis_test
{
// The colour maps of the tests.
enum class ColorMap
{
    // What a file without colour attributes gets.
    Default,
    // The maker's loop fixture (make_contrast_loop.py --colormap): sums that
    // go up and down.
    FileGiven,
    // A tint whose R + G + B strictly increases.
    Increasing,
};

inline void SetColorMap(UVavePrivateInfo& info, ColorMap map)
{
    const UVavePrivateDefaults defaults;
    for (int k = 0; k < 256; ++k)
    {
        switch (map)
        {
        case ColorMap::Default:
            info.m_Red[k] = defaults.m_DefaultColorMap[size_t(k)].r;
            info.m_Green[k] = defaults.m_DefaultColorMap[size_t(k)].g;
            info.m_Blue[k] = defaults.m_DefaultColorMap[size_t(k)].b;
            break;
        case ColorMap::FileGiven:
            info.m_Red[k] = uint8_t((k * 3 + 1) % 256);
            info.m_Green[k] = uint8_t(255 - k);
            info.m_Blue[k] = uint8_t((k * 7 + 5) % 256);
            break;
        case ColorMap::Increasing:
            info.m_Red[k] = uint8_t(k);
            info.m_Green[k] = uint8_t(k * 3 / 4);
            info.m_Blue[k] = uint8_t(k / 2);
            break;
        }
    }
}

// Gains and mapping constants of the maker's loop fixture.
inline void SetFixtureGains(UVavePrivateInfo& info)
{
    info.m_dOverallGain = 3.5;
    for (int j = 0; j < 8; ++j)
    {
        info.m_dFirstGainSet[j] = 0.5 * j - 1.25;
        info.m_dSecondGainSet[j] = 1.5 - 0.25 * j;
    }
    info.m_dMapOffsetIn = 28000.0;
    info.m_dMapOffsetOut = 80.0;
    info.m_dMapSlope = 0.0075;
    info.m_dGainConstant = -4.5;
}

inline std::string Exact(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// The private information as the reference reads it.
inline void WritePrivateJson(const std::string& path, const UVavePrivateInfo& info)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto bytes = [&out](const char* name, const uint8_t* v) {
        out << "\"" << name << "\": [";
        for (int k = 0; k < 256; ++k)
        {
            out << (k ? ", " : "") << int(v[k]);
        }
        out << "],\n";
    };
    auto doubles = [&out](const char* name, const double* v) {
        out << "\"" << name << "\": [";
        for (int k = 0; k < 8; ++k)
        {
            out << (k ? ", " : "") << Exact(v[k]);
        }
        out << "],\n";
    };
    out << "{\n";
    bytes("red", info.m_Red);
    bytes("green", info.m_Green);
    bytes("blue", info.m_Blue);
    doubles("first_gains", info.m_dFirstGainSet);
    doubles("second_gains", info.m_dSecondGainSet);
    out << "\"overall_gain\": " << Exact(info.m_dOverallGain) << ",\n";
    out << "\"gain_constant\": " << Exact(info.m_dGainConstant) << ",\n";
    out << "\"offset_in\": " << Exact(info.m_dMapOffsetIn) << ",\n";
    out << "\"offset_out\": " << Exact(info.m_dMapOffsetOut) << ",\n";
    out << "\"slope\": " << Exact(info.m_dMapSlope) << "\n}\n";
}
} // namespace vave_analysis_test
