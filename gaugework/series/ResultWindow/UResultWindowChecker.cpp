/*
 * Ties the inherited dispatcher to the result window's id and update message, and on destruction
 * drops a registration still pending.
 */
#include "UResultWindowChecker.h"

#include "UResultWindowMessages.h"

UResultWindowChecker::UResultWindowChecker()
    : UInterruptDispatcher(UResultWindowMessages::s_nResultWindowId, UResultWindowMessages::s_nMsgUpdate, 0, 0)
{
}

UResultWindowChecker::~UResultWindowChecker()
{
    if (BeRegistered())
        Unregister();
}
