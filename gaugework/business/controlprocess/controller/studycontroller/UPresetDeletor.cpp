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
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    if ((p_preset != nullptr && p_preset->IsContentAndRulerCoherent()) ||
        (p_controller != nullptr && p_controller->IsUnSupportRetainWithoutRuler()))
    {
        if (p_study == nullptr)
            return false;
        p_study->DeleteAssignController(p_controller);
        return true;
    }
    if (p_controller != nullptr)
        p_controller->DeleteStartedRuler();
    return false;
}
