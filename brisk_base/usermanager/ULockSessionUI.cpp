/*
 * Supplies a lock screen that shows nothing and leaves password checks to the user center.
 */
#include "ULockSessionUI.h"

#include "UUserCenter.h"

ULockSessionUI::~ULockSessionUI() = default;

void ULockSessionUI::LockSession(const char*) {}

bool ULockSessionUI::IsPasswordValid(const char* name, const char* clear) const
{
    return UUserCenter::GetInstance()->IsUserPasswordValid(name, clear);
}
