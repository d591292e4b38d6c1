/*
 * Supplies the construction, copying, moving and destruction of a pair of results, where the
 * written-out moves hand each half to its own type.
 */
#include "UKeenBreastMassAnalyseResultCompare.h"

#include <utility>

UKeenBreastMassAnalyseResultCompare::UKeenBreastMassAnalyseResultCompare() = default;

UKeenBreastMassAnalyseResultCompare::UKeenBreastMassAnalyseResultCompare(
    const UKeenBreastMassAnalyseResultCompare& other) = default;

// Being noexcept, this lets std::vector move pairs instead of copying them when it grows.
UKeenBreastMassAnalyseResultCompare::UKeenBreastMassAnalyseResultCompare(
    UKeenBreastMassAnalyseResultCompare&& other) noexcept
    : first(std::move(other.first)), second(std::move(other.second))
{
}

UKeenBreastMassAnalyseResultCompare& UKeenBreastMassAnalyseResultCompare::operator=(
    const UKeenBreastMassAnalyseResultCompare& other) = default;

UKeenBreastMassAnalyseResultCompare& UKeenBreastMassAnalyseResultCompare::operator=(
    UKeenBreastMassAnalyseResultCompare&& other) noexcept
{
    // Each member guards itself against a move onto itself.
    first = std::move(other.first);
    // A member added to the struct must be moved here and in the move constructor.
    second = std::move(other.second);
    return *this;
}

UKeenBreastMassAnalyseResultCompare::~UKeenBreastMassAnalyseResultCompare() = default;
