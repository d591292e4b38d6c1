#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

// A plain container of controls; its delegate paints a background, the
// caption and the border.
class ZUF_GUI_EXPORT UPanelCtrl : public UWidget
{
public:
    UPanelCtrl(UObject* parent, int id, short x, short y, short width, short height);
    ~UPanelCtrl() override;

    int GetType() const override { return 52; }
};
