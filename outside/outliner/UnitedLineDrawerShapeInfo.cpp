/*
 * Deletes the owned reference line together with the record; deleting null does nothing.
 */
#include "UnitedLineDrawerShapeInfo.h"

UnitedLineDrawerShapeInfo::~UnitedLineDrawerShapeInfo()
{
    delete m_pRefLine;
}
