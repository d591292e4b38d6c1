/*
 * Frees both circles whether or not m_bShell is set.
 */
#include "RoundDrawerShapeInfo.h"

RoundDrawerShapeInfo::~RoundDrawerShapeInfo()
{
    delete m_pCircle;
    delete m_pSecondCircle;
}
