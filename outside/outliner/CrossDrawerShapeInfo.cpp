/*
 * Frees the ellipse and both axis lines; any still null is skipped by delete.
 */
#include "CrossDrawerShapeInfo.h"

CrossDrawerShapeInfo::~CrossDrawerShapeInfo()
{
    delete m_pEllipse;
    delete m_pLine1;
    delete m_pLine2;
}
