/*
 * Answers run mode queries from the current user and leaves every other message to the base class.
 */
#include "UModeResManager.h"

#include "UMessage.h"

#include <cstdint>

UModeResManager::UModeResManager(UObject* parent) : UResManager(parent, ID_MODE_RES_MANAGER) {}

UModeResManager::~UModeResManager() = default;

void UModeResManager::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr || msg->Message != MSG_RES_RUN_MODE_QUERY)
    {
        UResManager::HandleSyncMessage(msg);
        return;
    }
    const auto* asker = reinterpret_cast<const ResUserInfo*>(static_cast<intptr_t>(msg->LParam));
    // Compares applicants rather than records, so a separate request object with the same
    // applicant gets 1.
    const bool current = HasUser() && asker != nullptr && (*m_pCurUser)->m_pApplicant == asker->m_pApplicant;
    msg->Result = current ? 1 : 0;
}
