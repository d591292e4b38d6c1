#pragma once

// What both buddy-binding entry points do: the object's builder binds its
// widgets to those of the buddy form.

#include "UException.h"
#include "UGraphObject.h"
#include "UUIBuilder.h"

inline void BuddyBindThroughBuilder(UGraphObject* object, UGraphObject* buddy)
{
    UUIBuilder* p_UIBudiler = object != nullptr ? object->GetUIBuilder() : nullptr;
    ZUF_ASSERT(p_UIBudiler);
    if (p_UIBudiler == nullptr)
        return;
    p_UIBudiler->BindBuddy(buddy);
}
