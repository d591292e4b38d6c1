/*
 * Removes a study's step controllers in two passes, gathering the matching children and then
 * destroying them, and finally resets the current controller if it was included.
 */
#include "UCompleteDeletor.h"

#include "UMeasStudy.h"
#include "UStepController.h"

#include <cstring>
#include <vector>

UCompleteDeletor::UCompleteDeletor(bool b_delete_current) : m_bDeleteCurrent(b_delete_current) {}

void UCompleteDeletor::Delete(UMeasStudy* p_study, UStepController*)
{
    if (p_study == nullptr)
        return;
    if (p_study->HasChildren())
    {
        // Collected first: deleting a child changes the child list.
        std::vector<UObjectData*> vec_doomed;
        for (Level_Iterator it = p_study->LBegin(); it != p_study->LEnd(); ++it)
        {
            UObjectData* p_child = *it;
            const char* sz_class = p_child != nullptr ? p_child->GetClassName() : nullptr;
            // Other kinds of children stay; the null test comes first because strcmp must not be
            // given a null pointer.
            if (sz_class == nullptr || std::strcmp(sz_class, "StepController") != 0)
                continue;
            if (!m_bDeleteCurrent && p_child == p_study->GetCurController())
                continue;
            vec_doomed.push_back(p_child);
        }
        for (UObjectData* p_child : vec_doomed)
            delete p_child;
    }
    // Also reached when the study has no children.
    if (m_bDeleteCurrent)
        p_study->ResetCurController();
}
