#pragma once

// Stands in for the preset service manager (object 1857) in the exam-mode
// tests: answers message 23327 with the service it was given, or refuses.

#include "UMessage.h"
#include "UObject.h"
#include "UPresetGetServiceMsg.h"
#include "UPresetMsg.h"
#include "UPresetService.h"

#include <cstdint>

class ExamModeTestManager : public UObject
{
public:
    explicit ExamModeTestManager(UPresetService* p_service) : UObject(nullptr, PRESET_SERVICE_MANAGER_ID), m_pService(p_service) {}

    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg == nullptr || p_msg->Message != PRESET_MSG_GET_SERVICE)
            return;
        ++m_nAsked;
        auto* p_record = reinterpret_cast<UPresetGetServiceMsg*>(static_cast<std::intptr_t>(p_msg->LParam));
        m_nAskedId = p_record->m_nServiceId;
        if (m_pService == nullptr)
        {
            p_msg->Result = 0;
            return;
        }
        p_record->m_pService = m_pService;
        p_record->m_strTitle = m_pService->GetTitle();
        p_msg->Result = 1;
    }

    int m_nAsked = 0;
    int m_nAskedId = 0;

private:
    UPresetService* m_pService;
};
