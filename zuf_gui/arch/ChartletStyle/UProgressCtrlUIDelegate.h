#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints progress bars: the track image over the whole bar, then the
// foreground image over the whole bar again but shown only inside the
// stepped part.
class ZUF_GUI_EXPORT UProgressCtrlUIDelegate : public UWidgetUIDelegate
{
public:
    UProgressCtrlUIDelegate();
    ~UProgressCtrlUIDelegate() override;

    // A new UProgressCtrl.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
};
