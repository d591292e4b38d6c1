#pragma once

#include "UScrollAreaUIDel.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UListCell;
class UListItem;
class UListView;

// Paints the classic list view: rows of cells (view mode 4) or a grid of
// thumbnails with number badges (view mode 0), row backgrounds from skin
// images, colours from the roles the view picks per row, and the column
// dividers.
class ZUF_GUI_EXPORT UListViewUIDel : public UScrollAreaUIDel
{
public:
    UListViewUIDel();
    UListViewUIDel(const UListViewUIDel& other);
    UListViewUIDel& operator=(const UListViewUIDel& other);
    ~UListViewUIDel() override;

    // A new list view with its border on.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    // Background, the rows shifted by the horizontal scroll offset, then
    // the column dividers.
    void PaintEvent(UGraphObject* target) override;
    // The widget's outer ring of one pixel, side by side as the flags ask.
    void PaintBorder(UWidget* target, bool top, bool bottom, bool left, bool right) override;
    // The item colour generator's border colour.
    unsigned GetBorderColor(UWidget* target) override;
    using UScrollAreaUIDel::GetFontColor;

    // One row of cells (or the row's icon and text without cells) at x, y.
    virtual void PaintListItem(UListView* view, int index, int x, int y);
    // The row's skin image; the colour is not used here.
    virtual void PaintListItemBackGround(UListView* view, int index, int x, int y, unsigned colour);
    virtual void PaintListItemBorder(UListItem* item, int x, int y);
    virtual void PaintListItemFocus(UListItem* item, int x, int y);
    // The dividers of every column; none is skipped.
    virtual void PaintColumnDivision(UListView* view, int count, const std::vector<int16_t>& widths, int16_t height);
    virtual void PaintThumbNailListItem(UListView* view, int index, int x, int y);
    virtual unsigned GetBackGroundColor(UListView* view, const UString& role);
    virtual unsigned GetFontColor(UListView* view, const UString& role);
    virtual int GetColumnContentMargin(UListView* view, int index, int width);
    virtual void PaintHeaderDivisionLine(UListView* view);
    // The four gradient colours of a row, as the item colour generator
    // picks them.
    virtual void GetBKColor(UListView* view, int unused, bool selected, int focus, bool attended, bool even,
                            unsigned& c1, unsigned& c2, unsigned& c3, unsigned& c4);

protected:
    // The rows from the first shown one; the y below the last row handled,
    // 0 when nothing is shown.
    int16_t PaintItems(UListView* view);
    void PaintDefaultListCell(UListCell* cell, int x, int y, int width, bool firstColumn, unsigned fontColour,
                              unsigned bkColour);
    void PaintThumbNailListItem(UListView* view, int index, int x, int y, unsigned fontColour,
                                unsigned borderColour);
    // The number badge in the thumbnail's lower right corner.
    void PaintThumbNailSequence(UListView* view, int index, int x, int y);
    // The width of a row's background: the row's width, kept inside the
    // border when it would reach the view port's far edge.
    static int RowBackgroundWidth(UListView* view, UListItem* item);
};
