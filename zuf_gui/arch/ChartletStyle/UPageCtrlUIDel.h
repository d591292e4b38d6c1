#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Creates page controls and paints, on the main screen only, the strip
// behind their tabs; a page control paints nothing else.
class ZUF_GUI_EXPORT UPageCtrlUIDel : public UWidgetUIDelegate
{
public:
    UPageCtrlUIDel();
    ~UPageCtrlUIDel() override;

    // A new UPageCtrl.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
};
