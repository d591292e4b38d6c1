#include "UPresetDeletor.h"

#include "UMeasPresetInfoAccessor.h"
#include "UMeasStudy.h"
#include "UStepController.h"

void UPresetDeletor::Delete(UMeasStudy* p_study, UStepController* p_controller)
{
    DeleteByPreset(p_study, p_controller);
}

bool UPresetDeletor::DeleteByPreset(UMeasStudy* p_study, UStepController* p_controller)
{
    // Without a controller there is nothing to remove or strip; the serial
    // policy must not take that for a removal and clear the study's other
    // controllers.
    if (p_controller == nullptr)
        return false;
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    const bool b_coherent = p_preset != nullptr && p_preset->IsContentAndRulerCoherent();
    if (b_coherent || p_controller->IsUnSupportRetainWithoutRuler())
    {
        if (p_study == nullptr)
            return false;
        p_study->DeleteAssignController(p_controller);
        return true;
    }
    p_controller->DeleteStartedRuler();
    return false;
}
