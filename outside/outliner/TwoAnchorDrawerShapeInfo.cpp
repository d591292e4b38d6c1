/*
 * Owns the line for the two-anchor records; constructor and setter share one path, so line and
 * base points change together.
 */
#include "TwoAnchorDrawerShapeInfo.h"

TwoAnchorDrawerShapeInfo::TwoAnchorDrawerShapeInfo(const ULine& line)
{
    SetLine(line);
}

TwoAnchorDrawerShapeInfo::~TwoAnchorDrawerShapeInfo()
{
    delete m_pLine;
}

void TwoAnchorDrawerShapeInfo::SetLine(const ULine& line)
{
    delete m_pLine;
    m_pLine = new ULine(line.GetStart(), line.GetEnd());
    m_vecPoints = {line.GetStart(), line.GetEnd()};
}
