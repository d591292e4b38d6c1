/*
 * Keeps the owned line, the owned first point and the base's point list in step as the mark grows
 * from one point to two.
 */
#include "MVPhtDrawerShapeInfo.h"

MVPhtDrawerShapeInfo::~MVPhtDrawerShapeInfo()
{
    delete m_pLine;
    delete m_pFirstPoint;
}

void MVPhtDrawerShapeInfo::SetLine(const ULine& line)
{
    delete m_pLine;
    m_pLine = new ULine(line.GetStart(), line.GetEnd());
    SetFirstPoint(line.GetStart());
    m_vecPoints = {line.GetStart(), line.GetEnd()};
}

void MVPhtDrawerShapeInfo::SetFirstPoint(const UPoint& point)
{
    delete m_pFirstPoint;
    m_pFirstPoint = new UPoint(point);
    // Once a line exists the list holds both its ends, and a new first point must not cut it to
    // one.
    if (m_pLine == nullptr)
        m_vecPoints = {point};
}
