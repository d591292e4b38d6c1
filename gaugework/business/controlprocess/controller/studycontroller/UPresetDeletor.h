#pragma once

#include "UDeleteStrategy.h"

// Removes the controller when the preset keeps contents and rulers
// together (or the controller cannot stay without its ruler); otherwise
// drops only the ruler it started.
class GAUGEWORK_EXPORT UPresetDeletor : public UDeleteStrategy
{
public:
    UPresetDeletor() = default;
    void Delete(UMeasStudy* p_study, UStepController* p_controller) override;
    // The preset policy itself; true when the controller was removed.
    static bool DeleteByPreset(UMeasStudy* p_study, UStepController* p_controller);
};
