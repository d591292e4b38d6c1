#pragma once

#include "UListCell.h"
#include "UString.h"
#include "ZufGuiExport.h"

// The delete icon of a pop-up list's rows while they are being removed one
// by one: a press asks the list to remove its row (0x1001167, posted so
// that it arrives after the click).
class ZUF_GUI_EXPORT UDeleteListCell : public UListCell
{
public:
    explicit UDeleteListCell(UListItem* row);
    UDeleteListCell(const UDeleteListCell& other) = default;
    UDeleteListCell& operator=(const UDeleteListCell& other) = default;
    ~UDeleteListCell() override;

    // The sunken icon on a selected row, the floating one on a highlighted
    // row, else the normal one; centred in the cell.
    void Paint(short x, short y, short width, UPainter* painter, unsigned fontColour, unsigned bkColour) override;
    int GetType() override { return DeleteCell; }
    void MouseLBDown(short x, short y, short width, short height, UMessage* msg) override;

    // The image name of the row's state.
    UString CurrentImageName();

private:
    // The row's view; a missing row or view is reported.
    UListView* CheckedView();
};
