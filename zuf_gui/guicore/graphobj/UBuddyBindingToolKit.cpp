#include "UBuddyBindingToolKit.h"

#include "BuddyBindThroughBuilder.h"

UBuddyBindingToolKit* UBuddyBindingToolKit::GetInstance()
{
    // A function-local static: made once even when several threads ask
    // first, and destroyed at exit.
    static UBuddyBindingToolKit s_instance;
    return &s_instance;
}

void UBuddyBindingToolKit::BindBuddy(UGraphObject* object, UGraphObject* buddy)
{
    BuddyBindThroughBuilder(object, buddy);
}
