/*
 * Frees both ellipses by their pointers alone, without consulting m_bSecondRegion.
 */
#include "EllipseDrawerShapeInfo.h"

EllipseDrawerShapeInfo::~EllipseDrawerShapeInfo()
{
    delete m_pEllipse;
    delete m_pSecondEllipse;
}
