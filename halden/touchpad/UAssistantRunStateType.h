#pragma once

#include <cstdint>

// The run states of a touch-panel pages assistant.
enum UAssistantRunStateType : int32_t
{
    RunningState = 0,
    SuspendState = 1,
    EndState = 2,
};
