#include "UBuddyBindingManager.h"

#include "BuddyBindThroughBuilder.h"

UBuddyBindingManager* UBuddyBindingManager::GetInstance()
{
    // A function-local static: made once even when several threads ask
    // first, and destroyed at exit.
    static UBuddyBindingManager s_instance;
    return &s_instance;
}

void UBuddyBindingManager::BindBuddy(UGraphObject* object, UGraphObject* buddy)
{
    BuddyBindThroughBuilder(object, buddy);
}
