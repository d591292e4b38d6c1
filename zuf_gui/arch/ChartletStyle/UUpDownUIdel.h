#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Creates up-down arrow controls; they are painted as widgets.
class ZUF_GUI_EXPORT UUpDownUIdel : public UWidgetUIDelegate
{
public:
    UUpDownUIdel();
    ~UUpDownUIdel() override;

    // A new UUpDown with the factory.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
};
