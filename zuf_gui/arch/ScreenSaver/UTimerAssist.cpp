/*
 * Forwards each Response to the stored callback, and does nothing when that is empty.
 */
#include "UTimerAssist.h"

#include <utility>

UTimerAssist::UTimerAssist(std::function<void()> onTimer, const char* name)
    : UInterrupt(name), m_OnTimer(std::move(onTimer))
{
}

UTimerAssist::~UTimerAssist()
{
    Unregister();
}

void UTimerAssist::Response()
{
    if (m_OnTimer)
        m_OnTimer();
}
