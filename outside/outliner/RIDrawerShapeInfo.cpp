/*
 * Fills both the fixed pair and the base's list, systolic first, so index 0 agrees in both.
 */
#include "RIDrawerShapeInfo.h"

RIDrawerShapeInfo::RIDrawerShapeInfo(const UPoint& systolic, const UPoint& diastolic)
{
    m_aPoints[0] = systolic;
    m_aPoints[1] = diastolic;
    m_vecPoints = {systolic, diastolic};
}
