/*
 * Gives the record its own heap copy of each arm, built from the line's two end points, and frees
 * both with the record.
 */
#include "AngleDrawerShapeInfo.h"

AngleDrawerShapeInfo::~AngleDrawerShapeInfo()
{
    delete m_pLineA;
    delete m_pLineB;
}

void AngleDrawerShapeInfo::SetFirstArm(const ULine& line)
{
    delete m_pLineA;
    m_pLineA = new ULine(line.GetStart(), line.GetEnd());
}

void AngleDrawerShapeInfo::SetSecondArm(const ULine& line)
{
    delete m_pLineB;
    m_pLineB = new ULine(line.GetStart(), line.GetEnd());
}
