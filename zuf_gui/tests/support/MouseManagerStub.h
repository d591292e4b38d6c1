#pragma once

// Stands in for the mouse resource manager: answers whether the current
// mouse user is free.

#include "UAbstractScreen.h"
#include "UMessage.h"
#include "UObject.h"

class MouseManagerStub : public UObject
{
public:
    MouseManagerStub() : UObject(nullptr, UAbstractScreen::Id_MouseResManager) {}
    void HandleSyncMessage(UMessage* msg) override
    {
        if (msg->Message == UAbstractScreen::MSG_IS_MOUSE_FREE)
            msg->Result = free ? 1 : 0;
    }
    bool free = true;
};
