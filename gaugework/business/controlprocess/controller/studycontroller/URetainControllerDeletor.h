#pragma once

#include "UDeleteStrategy.h"

// Keeps the controller but drops its started ruler and hides its result.
class GAUGEWORK_EXPORT URetainControllerDeletor : public UDeleteStrategy
{
public:
    URetainControllerDeletor() = default;
    void Delete(UMeasStudy* p_study, UStepController* p_controller) override;
};
