/*
 * Keeps the owned interval line and the base's two points in step, through one setter that the
 * constructor shares.
 */
#include "TimeDrawerShapeInfo.h"

TimeDrawerShapeInfo::TimeDrawerShapeInfo(const ULine& span, int16_t n_cycles) : m_nHRCycle(n_cycles)
{
    // The pointer is already null from its member initialiser, so the setter's delete has no
    // effect here.
    SetTimeShape(span);
}

TimeDrawerShapeInfo::~TimeDrawerShapeInfo()
{
    delete m_pTimeShape;
}

void TimeDrawerShapeInfo::SetTimeShape(const ULine& span)
{
    delete m_pTimeShape;
    m_pTimeShape = new ULine(span.GetStart(), span.GetEnd());
    m_vecPoints = {span.GetStart(), span.GetEnd()};
}
