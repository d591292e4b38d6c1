#pragma once

#include <cstdint>

class UDataStrategyBase;

// What a controller is built from. The two fields that the base controller
// does not read belong to the controllers that need them.
struct UControllerCreateInfo
{
    int32_t m_nMeasId = -1;
    int16_t m_nChannel = -1;
    int32_t m_nGroupId = -1;
    int32_t m_nExtra = 0;
    int64_t m_nExtraData = 0;
    // Borrowed: the strategies through which calculators read values.
    UDataStrategyBase* m_pDefaultStrategy = nullptr;
    UDataStrategyBase* m_pCandidateStrategy = nullptr;
    // Cloned by the controller when not null; the caller keeps its own.
    UDataStrategyBase* m_pSaveStrategy = nullptr;
};
