#pragma once

#include <cstdint>
#include <string>

class UControllerDataStrategy;
class UDataStrategyBase;

// What a prompt controller is built from: the creating controller's
// measurement and group ids, the calculation item and qualifier computed,
// and the strategies the calculator reads through.
struct UPromptlyControllerCreateInfo
{
    int32_t m_nMeasId = -1;
    int32_t m_nCalcItemId = -1;
    int32_t m_nGroupId = -1;
    std::string m_strQualifier;
    // Passed to the calculator; -2 the latest value.
    int32_t m_nValueSelector = -2;
    int32_t m_nMeasSequence = -2;
    UControllerDataStrategy* m_pDefaultStrategy = nullptr;
    UDataStrategyBase* m_pCandidateStrategy = nullptr;
    // Cloned by the controller when not null.
    UDataStrategyBase* m_pSaveStrategy = nullptr;
};
