#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints scroll areas: the background behind them, no caption, and a
// one-pixel frame round the view port that gives way to the headers and
// scroll bars on its sides. The base of the item-view delegates.
class ZUF_GUI_EXPORT UScrollAreaUIDel : public UWidgetUIDelegate
{
public:
    UScrollAreaUIDel();
    UScrollAreaUIDel(const UScrollAreaUIDel& other);
    UScrollAreaUIDel& operator=(const UScrollAreaUIDel& other);
    ~UScrollAreaUIDel() override;

    // The parent's background, else "ScrollAreaBkGroundColor".
    unsigned GetBkGroundColor(UWidget* target) override;
    void PaintCaption(UWidget* target) override;
    // The flags are ignored: the sides that hold a header or a bar have no
    // line.
    void PaintBorder(UWidget* target, bool top, bool bottom, bool left, bool right) override;
};
