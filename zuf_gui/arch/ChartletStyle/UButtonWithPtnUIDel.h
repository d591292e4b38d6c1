#pragma once

#include "UButtonUIDelegate.h"
#include "ZufGuiExport.h"

// Paints pattern buttons as push buttons; the caption takes the button's
// own pattern colour of its state when the owner enabled one.
class ZUF_GUI_EXPORT UButtonWithPtnUIDel : public UButtonUIDelegate
{
public:
    UButtonWithPtnUIDel();
    ~UButtonWithPtnUIDel() override;

    // A new UButtonWithPtn.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    unsigned GetFontColor(UWidget* target) override;
};
