#pragma once

#include "UPresetDeletor.h"

// As the preset policy; once a controller was removed, the study's
// rulerless step controllers go too, but only when none has a ruler left.
class GAUGEWORK_EXPORT USerialStudyDeletor : public UDeleteStrategy
{
public:
    USerialStudyDeletor() = default;
    void Delete(UMeasStudy* p_study, UStepController* p_controller) override;

protected:
    void ClearNoRulerController(UMeasStudy* p_study);
};
