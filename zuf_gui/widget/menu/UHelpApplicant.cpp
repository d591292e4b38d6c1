/*
 * Turns a help request or its withdrawal into a synchronous message that the sender itself sends
 * to the help-bar manager; a null sender stops either call first.
 */
#include "UHelpApplicant.h"

#include "UException.h"
#include "UObject.h"

#include <cstdint>

void UHelpApplicant::ApplyHelp(UObject* sender, const char* text)
{
    if (sender == nullptr)
    {
        UException::Assert("sender", "", __FILE__, __LINE__);
        return;
    }
    // The message carries the address of the text, not its characters.
    sender->SendSyncMessage(ID_HELPBAR_RES_MANAGER, MSG_APPLY_HELP, 0,
                            static_cast<long long>(reinterpret_cast<intptr_t>(text)));
}

void UHelpApplicant::ReleaseHelp(UObject* sender)
{
    if (sender == nullptr)
    {
        UException::Assert("sender", "", __FILE__, __LINE__);
        return;
    }
    sender->SendSyncMessage(ID_HELPBAR_RES_MANAGER, MSG_RELEASE_HELP, 0, 0);
}
