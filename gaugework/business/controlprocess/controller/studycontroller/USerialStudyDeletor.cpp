/*
 * Applies the preset deletion first and sweeps the study only when that removed a controller,
 * which also means the study was not null. The sweep collects its candidates before deleting any,
 * so the child iteration is over before the tree changes.
 */
#include "USerialStudyDeletor.h"

#include "CStringFunctions.h"
#include "UMeasStudy.h"
#include "UStepController.h"

#include <vector>

void USerialStudyDeletor::Delete(UMeasStudy* p_study, UStepController* p_controller)
{
    if (UPresetDeletor::DeleteByPreset(p_study, p_controller))
        ClearNoRulerController(p_study);
}

void USerialStudyDeletor::ClearNoRulerController(UMeasStudy* p_study)
{
    if (p_study == nullptr || !p_study->HasChildren())
        return;
    // All or nothing: one controller that still has a relative ruler keeps
    // every controller of the study.
    std::vector<UStepController*> vec_doomed;
    for (Level_Iterator it = p_study->LBegin(); it != p_study->LEnd(); ++it)
    {
        UObjectData* p_child = *it;
        const char* sz_class = p_child != nullptr ? p_child->GetClassName() : nullptr;
        if (sz_class == nullptr || Strcmpi(sz_class, "StepController") != 0)
            continue;
        auto* p_controller = dynamic_cast<UStepController*>(p_child);
        // A child that carries the class name but fails the cast also ends the sweep with nothing
        // deleted.
        if (p_controller == nullptr || !p_controller->IsNoRelativeRuler())
            return;
        vec_doomed.push_back(p_controller);
    }
    for (UStepController* p_controller : vec_doomed)
    {
        // Reset before the delete, so the study does not keep a current controller that is gone.
        if (p_controller == p_study->GetCurController())
            p_study->ResetCurController();
        delete p_controller;
    }
}
