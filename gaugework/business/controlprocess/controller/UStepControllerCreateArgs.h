#pragma once

#include "UStepController.h"

#include <cstdint>

class UDataStrategyBase;
class UObject;

// The common argument list of a step controller's constructor, handed to
// the creation functions that other parts of the package register with the
// controller generator.
struct UStepControllerCreateArgs
{
    UObject* pParent = nullptr;
    // The controller's sequence number (its group id).
    int32_t nGroupId = -1;
    int32_t nMeasId = -1;
    // Borrowed from the definition; the controller copies it.
    const char* szHelpText = nullptr;
    int16_t nChannel = 0;
    UDataStrategyBase* pCandidateStrategy = nullptr;
    UDataStrategyBase* pSaveStrategy = nullptr;
    bool bRoot = false;
    CALCITEMMEASMETHOD eMethod = SKIP_DONE_MEAS_ITEM;
};
