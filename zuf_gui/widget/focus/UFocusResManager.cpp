#include "UFocusResManager.h"

#include "UException.h"
#include "UMessage.h"
#include "UResourceApplicant.h"

#include <cstdint>

UFocusResManager::UFocusResManager(UObject* parent, int id) : UResManager(parent, id)
{
}

UFocusResManager::~UFocusResManager() = default;

void UFocusResManager::Dispatch(UMessage* msg)
{
    if (msg == nullptr || !HasUser())
        return;
    const ResUserInfo* user_info = *m_pCurUser;
    ZUF_ASSERT(user_info);
    if (user_info == nullptr)
        return;
    UResourceApplicant* applicant = user_info->m_pApplicant;
    if (applicant == nullptr || applicant->Context() == nullptr)
        return;
    msg->Sender = nullptr;
    msg->Result = 0;
    msg->Receiver = static_cast<int64_t>(reinterpret_cast<intptr_t>(applicant->Context()));
    applicant->Dispatch(msg);
}

void UFocusResManager::TerminateUse(const ResUserInfo* requester)
{
    if (m_Candidates.empty())
        return;
    ZUF_ASSERT(requester && requester->m_pApplicant && requester->m_pApplicant->Context());
    UResManager::TerminateUse(requester);
}
