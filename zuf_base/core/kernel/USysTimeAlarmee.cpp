/*
 * Forwards each interrupt to the timer's UpdateTime, holding a pointer it does not own.
 */
#include "USysTimeAlarmee.h"

#include "USysTimer.h"

USysTimeAlarmee::USysTimeAlarmee(USysTimer* timer) : UInterrupt("USysTimeAlarmee"), m_pSysTimer(timer) {}

USysTimeAlarmee::~USysTimeAlarmee() = default;

void USysTimeAlarmee::Response()
{
    if (m_pSysTimer)
        m_pSysTimer->UpdateTime();
}
