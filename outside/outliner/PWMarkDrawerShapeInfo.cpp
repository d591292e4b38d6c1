/*
 * Frees the outline and derives usable counts from lists that may differ in length.
 */
#include "PWMarkDrawerShapeInfo.h"

#include <algorithm>

PWMarkDrawerShapeInfo::~PWMarkDrawerShapeInfo()
{
    delete m_pErose;
}

int32_t PWMarkDrawerShapeInfo::GetSampleCount() const
{
    // With 5 columns and 3 envelope values this gives 3, so an index below it is valid in both
    // lists, though not necessarily in m_vecMean.
    return static_cast<int32_t>(std::min(m_vecX.size(), m_vecMax.size()));
}

int32_t PWMarkDrawerShapeInfo::GetCycleCount() const
{
    return static_cast<int32_t>(std::min(m_vecCycleStart.size(), m_vecCycleEnd.size()));
}
