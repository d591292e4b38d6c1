#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints wrapped multi-line texts: background, the whole caption wrapped
// inside the margins, and the border when the widget has one.
class ZUF_GUI_EXPORT UMultiTextUIDel : public UWidgetUIDelegate
{
public:
    UMultiTextUIDel();
    ~UMultiTextUIDel() override;

    // The widget's own font colour when non-zero, else the skin's.
    unsigned GetFontColor(UWidget* target) override;
    // A new UMultiText, transparent to its parent.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;
    // The full caption (not the visible one) wrapped inside the margins.
    void PaintMultiTextCaption(UWidget* target);
};
