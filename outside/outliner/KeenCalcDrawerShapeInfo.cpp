/*
 * Frees the outline; the two diameters are values and stay readable even when it is null.
 */
#include "KeenCalcDrawerShapeInfo.h"

KeenCalcDrawerShapeInfo::~KeenCalcDrawerShapeInfo()
{
    delete m_pOutline;
}
