#pragma once

#include "UAbstractViewUIDel.h"
#include "ZufGuiExport.h"

class UModelIndex;
class UTableView;
class UViewItemStyleOption;

// Paints the model/view grid UTableView cell by cell: a gradient under
// selected or attended cells, the cell's icon and text, and a border
// around every cell.
class ZUF_GUI_EXPORT UTableViewUIDel : public UAbstractViewUIDel
{
public:
    UTableViewUIDel();
    UTableViewUIDel(const UTableViewUIDel& other);
    UTableViewUIDel& operator=(const UTableViewUIDel& other);
    ~UTableViewUIDel() override;

    // A new UTableView.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    // Background, the shown cells, the frame; only the background when the
    // view has no first visible cell.
    void PaintEvent(UGraphObject* target) override;

    virtual void PaintTableItem(UTableView* view, const UModelIndex& index, const UViewItemStyleOption& option);
};
