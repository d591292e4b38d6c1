#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Creates panels and paints them as widgets on the colour 0x010101.
class ZUF_GUI_EXPORT UPanelCtrlUIDel : public UWidgetUIDelegate
{
public:
    UPanelCtrlUIDel();
    ~UPanelCtrlUIDel() override;

    // A new UPanelCtrl.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    unsigned GetBkGroundColor(UWidget* target) override;
};
