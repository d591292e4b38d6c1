#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UFinegrain2DParamArea.h"
#include "UFinegrainPackRecords.h"

class UDataTree;
class UFile;

// The scanner's back-end parameters of one super-resolution exam, read from
// the pair "FinegrainVelmoraBE.txt" / "FinegrainVelmoraBE.bin".
class UFinegrainVelmoraParamPack {
public:
    static constexpr const char* kTreeFileName = "FinegrainVelmoraBE.txt";
    static constexpr const char* kRawFileName = "FinegrainVelmoraBE.bin";
    // More smoothing levels or colour map bars than any scanner offers: a
    // larger count is a damaged file, refused before its arrays are made.
    static constexpr std::int32_t kMaxCount = 4096;

    // Fills the pack from an open tree and companion. False when an element
    // is missing (what was found is stored); false, the pack as it was, for
    // a smoothing level or map bar count that is negative or above kMaxCount.
    bool Parse(const UDataTree& tree, UFile& binFile);

    std::string Version = "1.0";
    std::int32_t CurSmoothLeve = 0;
    std::int32_t TotalSmoothLevel = 0;
    std::vector<std::int32_t> SmoothValueArray; // TotalSmoothLevel entries once read
    bool SmoothParamImg = true;
    float Threforpks = 0.0f;
    float ThreforpksControl = 0.0f;
    float ThreforIntensityDis = 0.0f;
    float ThreforIntensityVD = 0.0f;
    std::int32_t ParaMode = 0;
    std::string ParaModeName;
    bool IsDualWin = true;
    bool IsHarmonicImgOnLeft = false;
    bool FinegrainImageDisplay = true;
    float SRCtsDispPointRange0 = 0.0f;
    float SRCtsDispPointRange1 = 0.0f;
    float SRCtsDispLineRange0 = 0.0f;
    float SRCtsDispLineRange1 = 0.0f;
    std::int32_t MapBarNum = 0;
    std::vector<UFinegrainMapBarParam> MapBars; // none until "MapBarSection" is read
    UFinegrainCoordiConvertParam mCoordiConvertParam;
    UFinegrain2DParamArea m2DParamArea;

private:
    bool ParseInto(const UDataTree& tree, UFile& binFile, bool& refused);
};

// Reads the pair from `folder` into the pack; false, the pack as it was,
// when a file is missing or holds no tree.
bool LoadFinegrainVelmoraParamPack(const char* folder, UFinegrainVelmoraParamPack& pack);
