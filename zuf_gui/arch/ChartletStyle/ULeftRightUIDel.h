#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Creates left-right arrow controls; they are painted as widgets.
class ZUF_GUI_EXPORT ULeftRightUIDel : public UWidgetUIDelegate
{
public:
    ULeftRightUIDel();
    ~ULeftRightUIDel() override;

    // A new ULeftRight with the factory.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
};
