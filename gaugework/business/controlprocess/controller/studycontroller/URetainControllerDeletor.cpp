/*
 * Works on the controller alone, so the study may be null; a null controller is ignored.
 */
#include "URetainControllerDeletor.h"

#include "UStepController.h"

void URetainControllerDeletor::Delete(UMeasStudy*, UStepController* p_controller)
{
    if (p_controller == nullptr)
        return;
    p_controller->DeleteStartedRuler();
    p_controller->ClearResultWindow();
    p_controller->SetResultIsHidden(true);
}
