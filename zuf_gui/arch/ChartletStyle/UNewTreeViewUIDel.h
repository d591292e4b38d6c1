#pragma once

#include "UAbstractViewUIDel.h"
#include "ZufGuiExport.h"

class UModelIndex;
class UNewTreeView;
class URect;
class UViewItemStyleOption;

// Paints the model/view tree UNewTreeView row by row and cell by cell:
// gradient rows, the cells (column 0 indented by the row's depth, with the
// sign box of rows that have one), a dotted focus frame around the current
// row and a frame around attended or selected rows, then the column
// dividers and the frame.
class ZUF_GUI_EXPORT UNewTreeViewUIDel : public UAbstractViewUIDel
{
public:
    UNewTreeViewUIDel();
    UNewTreeViewUIDel(const UNewTreeViewUIDel& other);
    UNewTreeViewUIDel& operator=(const UNewTreeViewUIDel& other);
    ~UNewTreeViewUIDel() override;

    // A new UNewTreeView.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    void PaintEvent(UGraphObject* target) override;

    virtual void PaintNewTreeNodeBackGround(UNewTreeView* view, const URect& rect, unsigned flags, bool even);
    virtual void PaintNewTreeCell(UNewTreeView* view, const UModelIndex& index, const UViewItemStyleOption& option);
};
