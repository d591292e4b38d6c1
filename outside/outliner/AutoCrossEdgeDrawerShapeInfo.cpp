/*
 * Frees the outline with the record; the two lines are held by value and go by themselves.
 */
#include "AutoCrossEdgeDrawerShapeInfo.h"

AutoCrossEdgeDrawerShapeInfo::~AutoCrossEdgeDrawerShapeInfo()
{
    delete m_pOutline;
}
