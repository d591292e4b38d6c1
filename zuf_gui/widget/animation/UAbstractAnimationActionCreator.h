#pragma once

#include "ZufGuiExport.h"

class UAbstractAnimationAction;

// Makes animation actions of one class for the action factory.
class ZUF_GUI_EXPORT UAbstractAnimationActionCreator
{
public:
    virtual ~UAbstractAnimationActionCreator() = default;
    // A new default action, owned by the caller.
    virtual UAbstractAnimationAction* Creator() = 0;
};
