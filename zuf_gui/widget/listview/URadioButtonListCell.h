#pragma once

#include "UListCell.h"
#include "ZufGuiExport.h"

// A list cell with a radio button: the cells at the same column of every
// row of a view form one group, of which one is selected. Each change asks
// the view's parent with 0x1002002 (wParam 1 selected, 0 unselected).
class ZUF_GUI_EXPORT URadioButtonListCell : public UListCell
{
public:
    static constexpr int REQ_RADIO_CHANGED = 0x1002002;

    // column is counted from 1. `selected` takes effect only for a row of a
    // view that holds no rows yet.
    URadioButtonListCell(UListItem* row, bool selected, short column, const char* text);
    URadioButtonListCell(const URadioButtonListCell& other) = default;
    URadioButtonListCell& operator=(const URadioButtonListCell& other) = default;
    ~URadioButtonListCell() override;

    // Selects the cell unless it is.
    void MouseLBDown(short x, short y, short width, short height, UMessage* msg) override;
    void OnMouseIn(short x, short y, short width, short height) override;
    void OnMouseOut() override;

    bool GetSelected() const { return mSelected; }
    // Unselects the group's other cells (each asking on its own), then
    // selects this one; nothing outside a view.
    void SetSelected();

private:
    void SetUnSelected();
    void UpdateIcon();

    bool mSelected = false;
    int16_t mCellIndex;
    bool mHovered = false;
};
