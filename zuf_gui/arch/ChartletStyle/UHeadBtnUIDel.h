#pragma once

#include "UButtonUIDelegate.h"
#include "ZufGuiExport.h"

// A head-button delegate for widgets that install it as their own: makes
// head buttons and paints them as push buttons.
class ZUF_GUI_EXPORT UHeadBtnUIDel : public UButtonUIDelegate
{
public:
    UHeadBtnUIDel();
    ~UHeadBtnUIDel() override;

    // A new UHeadButton.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    using UButtonUIDelegate::PaintBkGround;
    void PaintBkGround(UWidget* target) override;
};
