/*
 * Supplies copying and moving of the shorter mass record, with the move assignment doing the work
 * for both moves.
 */
#include "UKeenBreastMassAnalyseResultReconstruct.h"

#include <utility>

UKeenBreastMassAnalyseResultReconstruct::UKeenBreastMassAnalyseResultReconstruct() = default;

UKeenBreastMassAnalyseResultReconstruct::UKeenBreastMassAnalyseResultReconstruct(
    const UKeenBreastMassAnalyseResultReconstruct& other) = default;

// The members first take their header defaults, then the assignment overwrites each one.
UKeenBreastMassAnalyseResultReconstruct::UKeenBreastMassAnalyseResultReconstruct(
    UKeenBreastMassAnalyseResultReconstruct&& other) noexcept
{
    *this = std::move(other);
}

UKeenBreastMassAnalyseResultReconstruct& UKeenBreastMassAnalyseResultReconstruct::operator=(
    const UKeenBreastMassAnalyseResultReconstruct& other) = default;

UKeenBreastMassAnalyseResultReconstruct& UKeenBreastMassAnalyseResultReconstruct::operator=(
    UKeenBreastMassAnalyseResultReconstruct&& other) noexcept
{
    // Without this check a move onto itself would clear its own lists below.
    if (this == &other)
        return *this;
    nSide = other.nSide;
    nMassNo = other.nMassNo;
    nShape = other.nShape;
    nOrientation = other.nOrientation;
    vecMargins = std::move(other.vecMargins);
    // The standard leaves a moved-from vector valid but with unspecified content; clearing it
    // makes the source's list empty for certain. The other two lists follow the same pattern.
    other.vecMargins.clear();
    nEchoPattern = other.nEchoPattern;
    nPosteriorFeatures = other.nPosteriorFeatures;
    vecCalcifications = std::move(other.vecCalcifications);
    other.vecCalcifications.clear();
    bArchitecturalDistortion = other.bArchitecturalDistortion;
    bDuctChanges = other.bDuctChanges;
    bEdema = other.bEdema;
    vecSkinChanges = std::move(other.vecSkinChanges);
    other.vecSkinChanges.clear();
    nTail1 = other.nTail1;
    nTail2 = other.nTail2;
    nTail3 = other.nTail3;
    nTail4 = other.nTail4;
    return *this;
}

UKeenBreastMassAnalyseResultReconstruct::~UKeenBreastMassAnalyseResultReconstruct() = default;
