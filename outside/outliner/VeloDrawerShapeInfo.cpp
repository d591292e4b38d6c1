/*
 * Keeps the owned point and the base's point list in step: SetPoint replaces both, and the
 * destructor frees the point.
 */
#include "VeloDrawerShapeInfo.h"

VeloDrawerShapeInfo::VeloDrawerShapeInfo(const UPoint& point)
{
    SetPoint(point);
}

VeloDrawerShapeInfo::~VeloDrawerShapeInfo()
{
    delete m_pPoint;
}

void VeloDrawerShapeInfo::SetPoint(const UPoint& point)
{
    delete m_pPoint;
    m_pPoint = new UPoint(point);
    m_vecPoints = {point};
}
