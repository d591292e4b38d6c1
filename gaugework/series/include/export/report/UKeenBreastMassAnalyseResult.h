#pragma once

#include "GaugeworkExport.h"

#include <cstdint>
#include <vector>

// One breast mass as the automatic breast analysis and its panel hold it:
// the lexicon values of the mass's analysis items (-1 for none). A plain
// value, copied and moved member by member: a moved-from result keeps its
// numbers and has empty lists, whatever the library does with a moved
// vector.
struct GAUGEWORK_EXPORT UKeenBreastMassAnalyseResult
{
    UKeenBreastMassAnalyseResult() = default;
    UKeenBreastMassAnalyseResult(const UKeenBreastMassAnalyseResult& other) = default;
    UKeenBreastMassAnalyseResult(UKeenBreastMassAnalyseResult&& other) noexcept;
    // Assigning a result to itself changes nothing.
    UKeenBreastMassAnalyseResult& operator=(const UKeenBreastMassAnalyseResult& other) = default;
    UKeenBreastMassAnalyseResult& operator=(UKeenBreastMassAnalyseResult&& other) noexcept;
    ~UKeenBreastMassAnalyseResult() = default;

    // Every member back to its value after construction.
    void Clear();

    bool operator==(const UKeenBreastMassAnalyseResult& other) const = default;

    int32_t nSide = -1;                 // 1 left, 2 right
    int32_t nMassNo = -1;               // 1 to 12
    int32_t nShape = -1;                // item 9044
    int32_t nOrientation = -1;          // item 9045
    std::vector<int32_t> vecMargins;    // item 9046
    int32_t nEchoPattern = -1;          // item 9047
    int32_t nPosteriorFeatures = -1;    // item 9048
    std::vector<int32_t> vecCalcifications; // item 9061
    int32_t nVascularity = -1;          // item 9062
    bool bArchitecturalDistortion = false; // item 9052 holds 48
    bool bDuctChanges = false;          // item 9053 holds 49
    bool bEdema = false;                // item 9055 holds 52
    std::vector<int32_t> vecSkinChanges; // item 9054
    int32_t nElasticity = -1;           // item 9059
    // Carried along for the analysis; no analysis item stands for them.
    int32_t nReserved1 = -1;
    int32_t nReserved2 = -1;
    int32_t nReserved3 = -1;
    int32_t nReserved4 = -1;
    int32_t nReserved5 = -1;
    int32_t nReserved6 = -1;
    int32_t nReserved7 = -1;
    int32_t nAssessmentCategory = -1;   // item 9060
    int32_t nLikelihood = 0;            // item 9063, a percentage
};
