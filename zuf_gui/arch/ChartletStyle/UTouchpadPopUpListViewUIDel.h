#pragma once

#include "UPopUpListViewUIDel.h"
#include "ZufGuiExport.h"

// Paints the drop-down list on the touch panel: a flat background, rows
// from the touch-panel bar images or, in view mode 0, a grid of rows
// divided by split lines. No row borders, focus frames or dividers.
class ZUF_GUI_EXPORT UTouchpadPopUpListViewUIDel : public UPopUpListViewUIDel
{
public:
    UTouchpadPopUpListViewUIDel();
    UTouchpadPopUpListViewUIDel(const UTouchpadPopUpListViewUIDel& other);
    UTouchpadPopUpListViewUIDel& operator=(const UTouchpadPopUpListViewUIDel& other);
    ~UTouchpadPopUpListViewUIDel() override;

    using UPopUpListViewUIDel::PaintBkGround;
    // The whole widget in "TouchpadPopUpListViewBkGroundColor", unless it
    // is transparent to its parent.
    void PaintBkGround(UWidget* target) override;
    void PaintListItemBackGround(UListView* view, int index, int x, int y, unsigned colour) override;
    using UPopUpListViewUIDel::GetFontColor;
    // The float font colour for "POPLISTVIEW_FLOAT_FONT", else the normal.
    unsigned GetFontColor(UListView* view, const UString& role) override;
    void PaintListItemBorder(UListItem* item, int x, int y) override;
    void PaintListItemFocus(UListItem* item, int x, int y) override;
    void PaintColumnDivision(UListView* view, int count, const std::vector<int16_t>& widths, int16_t height) override;
    void PaintHeaderDivisionLine(UListView* view) override;
    virtual unsigned GetSplitLineColor();
};
