#pragma once

// A control factory whose dialog title bars are plain UDialogTitle widgets,
// for dialogs made outside a skin.

#include "UCtrlAbstractFactory.h"
#include "UDialogTitle.h"

class PlainTitleFactory : public UCtrlAbstractFactory
{
public:
    PlainTitleFactory() : UCtrlAbstractFactory(static_cast<UUIStyleType>(0)) {}
    UDialogTitle* CreateDialogTitle(UObject* parent, int id, short x, short y, short width, short height) override
    {
        return new UDialogTitle(parent, id, x, y, width, height);
    }
};
