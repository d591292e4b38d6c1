/*
 * Frees the spline; the control point count is stored separately and not read from it.
 */
#include "SplineDrawerShapeInfo.h"

SplineDrawerShapeInfo::~SplineDrawerShapeInfo()
{
    delete m_pSpline;
}
