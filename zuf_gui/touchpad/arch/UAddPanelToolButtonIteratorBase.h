#pragma once

#include "ZufGuiExport.h"

// A walk over the buttons the add panel of the edit mode offers; what
// CurrentItem points to is agreed between the application and the panel.
class ZUF_GUI_EXPORT UAddPanelToolButtonIteratorBase
{
public:
    UAddPanelToolButtonIteratorBase() = default;
    UAddPanelToolButtonIteratorBase(const UAddPanelToolButtonIteratorBase&) = default;
    UAddPanelToolButtonIteratorBase& operator=(const UAddPanelToolButtonIteratorBase&) = default;

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool IsDone() = 0;
    virtual int Count() = 0;
    virtual void* CurrentItem() = 0;
    virtual ~UAddPanelToolButtonIteratorBase();
};
