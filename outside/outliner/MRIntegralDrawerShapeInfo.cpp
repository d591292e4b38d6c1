/*
 * Stores the two points twice, as named fields and as the base's list in the same order.
 */
#include "MRIntegralDrawerShapeInfo.h"

MRIntegralDrawerShapeInfo::MRIntegralDrawerShapeInfo(const UPoint& first, const UPoint& second)
    : m_firstPoint(first), m_secondPoint(second)
{
    m_vecPoints = {first, second};
}
