#pragma once

#include "UWidgetUIDelegate.h"
#include "ZufGuiExport.h"

// Paints an item: background, the caption on the left and, when the item
// has one, its second text on the right, then the border.
class ZUF_GUI_EXPORT UItemUIDel : public UWidgetUIDelegate
{
public:
    UItemUIDel();
    UItemUIDel(const UItemUIDel& other);
    UItemUIDel& operator=(const UItemUIDel& other);
    ~UItemUIDel() override;

    // A new UItem with two empty texts.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;

protected:
    void PaintItemCaption(UWidget* target);
};
