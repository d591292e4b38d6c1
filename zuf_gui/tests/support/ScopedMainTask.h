#pragma once

// Makes the calling thread the main task for the scope, as the publish and
// subscribe machinery expects, and puts the former main task back.

#include "OSFunctions.h"
#include "RudevUrudev.h"

#include <cstdint>

class ScopedMainTask
{
public:
    ScopedMainTask() : m_Saved(RudevUrudev::GetMainTaskThreadID())
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
    }
    ~ScopedMainTask() { RudevUrudev::SetMainTaskThreadID(m_Saved); }
    ScopedMainTask(const ScopedMainTask&) = delete;
    ScopedMainTask& operator=(const ScopedMainTask&) = delete;

private:
    uint32_t m_Saved;
};
