#include "UUserPrivilegeManager.h"

#include "ULock.h"

UUserPrivilegeManager::UUserPrivilegeManager() : mLock(new ULock) {}

UUserPrivilegeManager::~UUserPrivilegeManager()
{
    delete mLock;
}

UUserPrivilegeManager* UUserPrivilegeManager::GetInstance()
{
    // Never freed: threads may ask until the very end of the process.
    static UUserPrivilegeManager* const instance = new UUserPrivilegeManager;
    return instance;
}

std::uint16_t UUserPrivilegeManager::GetPrivilegeCurUser()
{
    mLock->Lock();
    const std::uint16_t bits = mPrivilege;
    mLock->Unlock();
    return bits;
}

bool UUserPrivilegeManager::HasPrivilegeCurUser(std::uint16_t bit)
{
    return (GetPrivilegeCurUser() & bit) != 0;
}

void UUserPrivilegeManager::SetPrivilegeCurUser(std::uint16_t bits)
{
    mLock->Lock();
    mPrivilege = bits;
    mLock->Unlock();
}
