#include "UPresetMsgHandler.h"

#include "UPresetMsg.h"
#include "UPresetServiceBase.h"

bool UPresetMsgHandler::HandleMsg(UPresetServiceBase* p_service, UPresetMsg* p_msg) const
{
    const bool b_result = p_service != nullptr && m_pFunc != nullptr && (p_service->*m_pFunc)(p_msg);
    if (p_msg != nullptr)
        p_msg->SetHandled(b_result);
    return b_result;
}
