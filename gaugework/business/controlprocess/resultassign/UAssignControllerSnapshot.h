#pragma once

#include "UBaseMeasController.h"
#include "UUnivMeasData.h"

#include <cstdint>
#include <vector>

// What an assignment changes on a controller (its records and its op),
// kept to be put back when the assignment is refused after it began.
class UAssignControllerSnapshot
{
public:
    explicit UAssignControllerSnapshot(UBaseMeasController* p_controller)
        : m_pController(p_controller), m_vecRecords(p_controller->GetResult()), m_nOpId(p_controller->GetMeasId())
    {
    }

    // Restores records, op id and result list; the result window shows the
    // records again.
    void PutBack() const
    {
        m_pController->GetResult() = m_vecRecords;
        m_pController->SetMeasId(m_nOpId);
        m_pController->RefreshResultList(m_nOpId);
        m_pController->NotifyResult();
    }

private:
    UBaseMeasController* m_pController;
    std::vector<UUnivMeasData> m_vecRecords;
    int32_t m_nOpId;
};
