#pragma once

#include "ZufGuiExport.h"

struct UMessage;

// What the container on the touch panel offers the touch-panel resource
// manager: page changes, its page index and the spin and up/down keys.
class ZUF_GUI_EXPORT UTouchPadActionInterface
{
public:
    UTouchPadActionInterface() = default;
    UTouchPadActionInterface(const UTouchPadActionInterface&) = default;
    UTouchPadActionInterface& operator=(const UTouchPadActionInterface&) = default;

    virtual ~UTouchPadActionInterface();
    virtual void ActivePage(int page, short flag) = 0;
    virtual void ActivePageByFuncID(int funcId, short flag);
    virtual int AskCurrentPageIndex();
    // A spin key or an up/down key reached the panel.
    virtual void OnSpinAction(UMessage* msg) = 0;
    // Whether the container takes key actions now.
    virtual bool IsActive() = 0;
};
