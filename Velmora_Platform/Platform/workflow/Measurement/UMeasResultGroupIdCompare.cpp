/*
 * Matches a result group whose id equals the one given at construction.
 */
#include "UMeasResultGroupIdCompare.h"

#include "UMeasResultGroup.h"

bool UMeasResultGroupIdCompare::operator()(const UMeasResultGroup& group) const
{
    return group.m_nGroupId == m_nGroupId;
}
