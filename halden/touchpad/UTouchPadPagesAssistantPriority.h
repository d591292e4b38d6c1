#pragma once

#include <cstdint>

// The display priority of a pages assistant: compared numerically, the
// larger wins the panel. Other values than the named ones may be used.
enum UTouchPadPagesAssistantPriority : int32_t
{
    TouchPadPagesPriority_Low = 0,
    TouchPadPagesPriority_Normal = 2,
    TouchPadPagesPriority_High = 3,
};
