/*
 * Forwards to a recursive mutex; each Lock needs its own Unlock from the same thread.
 */
#include "UCritcalSectionWin.h"

UCritcalSectionWin::UCritcalSectionWin() = default;
UCritcalSectionWin::~UCritcalSectionWin() = default;

void UCritcalSectionWin::Lock()
{
    m_Mutex.lock();
}

void UCritcalSectionWin::Unlock()
{
    m_Mutex.unlock();
}
