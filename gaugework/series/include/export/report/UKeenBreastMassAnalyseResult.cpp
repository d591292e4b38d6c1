/*
 * Moves a breast mass result so that the source ends with its numbers unchanged and its lists
 * empty. The move constructor starts from the default values and runs the move assignment, and
 * Clear moves a fresh result in. All three thus rest on the member list of the move assignment,
 * where a new field has to be added as well.
 */
#include "UKeenBreastMassAnalyseResult.h"

#include <utility>

namespace
{
// Takes the list over and leaves the source empty.
void TakeList(std::vector<int32_t>& target, std::vector<int32_t>& source)
{
    target = std::move(source);
    source.clear();
}
} // namespace

UKeenBreastMassAnalyseResult::UKeenBreastMassAnalyseResult(UKeenBreastMassAnalyseResult&& other) noexcept
{
    *this = std::move(other);
}

UKeenBreastMassAnalyseResult& UKeenBreastMassAnalyseResult::operator=(UKeenBreastMassAnalyseResult&& other) noexcept
{
    // Without this test a self-move would lose the lists, because TakeList empties its source.
    if (this == &other)
        return *this;
    nSide = other.nSide;
    nMassNo = other.nMassNo;
    nShape = other.nShape;
    nOrientation = other.nOrientation;
    TakeList(vecMargins, other.vecMargins);
    nEchoPattern = other.nEchoPattern;
    nPosteriorFeatures = other.nPosteriorFeatures;
    TakeList(vecCalcifications, other.vecCalcifications);
    nVascularity = other.nVascularity;
    bArchitecturalDistortion = other.bArchitecturalDistortion;
    bDuctChanges = other.bDuctChanges;
    bEdema = other.bEdema;
    TakeList(vecSkinChanges, other.vecSkinChanges);
    nElasticity = other.nElasticity;
    nReserved1 = other.nReserved1;
    nReserved2 = other.nReserved2;
    nReserved3 = other.nReserved3;
    nReserved4 = other.nReserved4;
    nReserved5 = other.nReserved5;
    nReserved6 = other.nReserved6;
    nReserved7 = other.nReserved7;
    nAssessmentCategory = other.nAssessmentCategory;
    nLikelihood = other.nLikelihood;
    return *this;
}

void UKeenBreastMassAnalyseResult::Clear()
{
    *this = UKeenBreastMassAnalyseResult();
}
