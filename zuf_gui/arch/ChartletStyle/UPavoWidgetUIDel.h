#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// The delegate of the touch panel's pavo widgets, installed as their own:
// a plain widget whose border rings are all in the colour information
// "PavoWidgetBorderColor".
class ZUF_GUI_EXPORT UPavoWidgetUIDel : public UWidgetUIDelegate
{
public:
    UPavoWidgetUIDel();
    ~UPavoWidgetUIDel() override;

    using UWidgetUIDelegate::PaintBorder;
    void PaintBorder(UWidget* target, bool top, bool bottom, bool left, bool right) override;
};
