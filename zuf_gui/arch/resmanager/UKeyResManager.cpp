/*
 * Ties the state of one key function to the current holder of the key and passes messages on to
 * that holder. The constructor and UserChanged report through SendFuncState, and RegainUse calls
 * UserChanged for the one change the base leaves out.
 */
#include "UKeyResManager.h"

#include "UException.h"
#include "UKeyResUserInfo.h"
#include "UResourceApplicant.h"
#include "UUICenter.h"

UKeyResManager::UKeyResManager(UObject* parent, int id, int32_t funcId) : UResManager(parent, id), m_nFuncId(funcId)
{
    ZUF_ASSERT(funcId != FUNCID_UNDEF);
    SendFuncState(true);
}

UKeyResManager::~UKeyResManager() = default;

void UKeyResManager::UserChanged()
{
    UResManager::UserChanged();
    // Stays true without a user; with one the request decides, so m_bDisable false sends wParam 0.
    bool disable = true;
    if (HasUser())
    {
        // A request without the flag (not a key request) asks for nothing
        // to be disabled.
        const auto* request = dynamic_cast<const UKeyResUserInfo*>(*m_pCurUser);
        disable = request != nullptr && request->m_bDisable;
    }
    SendFuncState(disable);
}

bool UKeyResManager::RegainUse(const ResUserInfo* requester, bool flag)
{
    // Read before the base call, which may set a new user.
    const bool hadUser = HasUser();
    const bool found = UResManager::RegainUse(requester, flag);
    if (found && !hadUser && HasUser())
        UserChanged();
    return found;
}

void UKeyResManager::Dispatch(UMessage* msg)
{
    if (msg == nullptr || !HasUser())
        return;
    const ResUserInfo* user = *m_pCurUser;
    ZUF_ASSERT(user && user->m_pApplicant);
    if (user == nullptr || user->m_pApplicant == nullptr)
        return;
    user->m_pApplicant->Dispatch(msg);
}

void UKeyResManager::SendFuncState(bool disable)
{
    // wParam 1 disables the function, 0 enables it.
    SendSyncMessage(UUICenter::Id_UICenter, UUICenter::MSG_SET_FUNC_DISABLE, disable ? 1 : 0, m_nFuncId);
}
