#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

// A shorter breast-mass record, as the analysis rebuilds a mass: the
// members of the full result up to its last list, then four numbers.
// Copied member by member; a move takes the lists over and leaves the
// source's empty, its numbers kept.
struct GAUGEWORK_EXPORT UKeenBreastMassAnalyseResultReconstruct
{
    UKeenBreastMassAnalyseResultReconstruct();
    UKeenBreastMassAnalyseResultReconstruct(const UKeenBreastMassAnalyseResultReconstruct& other);
    UKeenBreastMassAnalyseResultReconstruct(UKeenBreastMassAnalyseResultReconstruct&& other) noexcept;
    UKeenBreastMassAnalyseResultReconstruct& operator=(const UKeenBreastMassAnalyseResultReconstruct& other);
    UKeenBreastMassAnalyseResultReconstruct& operator=(UKeenBreastMassAnalyseResultReconstruct&& other) noexcept;
    ~UKeenBreastMassAnalyseResultReconstruct();

    bool operator==(const UKeenBreastMassAnalyseResultReconstruct& other) const = default;

    int32_t nSide = -1;
    int32_t nMassNo = -1;
    int32_t nShape = -1;
    int32_t nOrientation = -1;
    std::vector<int32_t> vecMargins;
    int32_t nEchoPattern = -1;
    int32_t nPosteriorFeatures = -1;
    std::vector<int32_t> vecCalcifications;
    bool bArchitecturalDistortion = false;
    bool bDuctChanges = false;
    bool bEdema = false;
    std::vector<int32_t> vecSkinChanges;
    int32_t nTail1 = -1;
    int32_t nTail2 = -1;
    int32_t nTail3 = -1;
    int32_t nTail4 = -1;
};
