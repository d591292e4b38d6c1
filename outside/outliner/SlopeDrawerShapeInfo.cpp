/*
 * Copies the given line for the record to own; the base's point list stays empty here.
 */
#include "SlopeDrawerShapeInfo.h"

SlopeDrawerShapeInfo::SlopeDrawerShapeInfo(const ULine& line) : m_pSlopeLine(new ULine(line)) {}

SlopeDrawerShapeInfo::~SlopeDrawerShapeInfo()
{
    delete m_pSlopeLine;
}
