#pragma once

#include "UAbstractViewUIDel.h"
#include "ZufGuiExport.h"

class UListControl;
class UModelIndex;
class URect;
class UViewItemStyleOption;

// Paints the model/view list UListControl row by row: gradient zebra rows
// with a side line under each, the cells, vertical column dividers and a
// band under the header.
class ZUF_GUI_EXPORT UListControlUIDel : public UAbstractViewUIDel
{
public:
    UListControlUIDel();
    UListControlUIDel(const UListControlUIDel& other);
    UListControlUIDel& operator=(const UListControlUIDel& other);
    ~UListControlUIDel() override;

    // A new UListControl.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;

    virtual void PaintListControlItemBackGround(UListControl* control, const URect& rect, unsigned flags, bool even);
    virtual void PaintListControlItem(UListControl* view, const UModelIndex& index, const UViewItemStyleOption& option);
    // The four-pixel band under the header.
    virtual void PaintHeaderDivisionLine(UListControl* view);
};
