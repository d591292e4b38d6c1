#pragma once

#include "UButtonUIDelegate.h"
#include "ZufGuiExport.h"

// Paints the head buttons of list headers as push buttons, with the head
// button's own font colour when it has one and its text font selected
// again for the caption.
class ZUF_GUI_EXPORT UHeadButtonUIDel : public UButtonUIDelegate
{
public:
    UHeadButtonUIDel();
    ~UHeadButtonUIDel() override;

    // A new UHeadButton.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    // The head button's own colour when non-zero, else the skin's.
    unsigned GetFontColor(UWidget* target) override;
    using UButtonUIDelegate::PaintBkGround;
    void PaintBkGround(UWidget* target) override;
    // Selects the widget's text font, then paints the caption in its mode.
    void PaintCaption(UWidget* target) override;
};
