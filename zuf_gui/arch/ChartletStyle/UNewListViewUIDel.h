#pragma once

#include "UAbstractViewUIDel.h"
#include "ZufGuiExport.h"

class UImage;
class UModelIndex;
class UNewListView;
class UViewItemStyleOption;

// Paints the model/view list UNewListView: in list mode one text cell per
// row, in thumbnail mode each row as a thumbnail cell (frame or frame
// picture by the cell's state, the picture, the body mark, delete mark,
// check box, description, free-placed texts and icons, busy and
// stress-echo marks and the running number). The show mode picks one of
// two cell layouts: the frame picture defines the frame (on top), or the
// frame follows the view's indents and the number sits in a badge (on
// centre).
class ZUF_GUI_EXPORT UNewListViewUIDel : public UAbstractViewUIDel
{
public:
    UNewListViewUIDel();
    UNewListViewUIDel(const UNewListViewUIDel& other);
    UNewListViewUIDel& operator=(const UNewListViewUIDel& other);
    ~UNewListViewUIDel() override;

    // A new UNewListView.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    // Background, the cells from the first visible row on, the frame.
    void PaintEvent(UGraphObject* target) override;

    virtual void PaintThumbListCellOnTop(UNewListView* view, const UModelIndex& index,
                                         const UViewItemStyleOption& option);
    virtual void PaintThumbListCellOnCenter(UNewListView* view, const UModelIndex& index,
                                            const UViewItemStyleOption& option);

protected:
    // The dot-sequence image's dots at (x0, y0); dots on the pattern's own
    // left column or top row, and dots outside its box, are not drawn.
    // Single-colour images are drawn in their colour, multi-colour images
    // (four values per dot) each dot in its own colour.
    void PaintBitMap(const short* dots, int x0, int y0);
    void PaintNewListCell(UNewListView* view, const UModelIndex& index, const UViewItemStyleOption& option);
    void PaintThumbListCell(UNewListView* view, const UModelIndex& index, const UViewItemStyleOption& option);

    // False when the cell painter has nothing more to do: no view or
    // painter, or a row without data (its empty cell is then painted).
    bool StartThumbCell(UNewListView* view, const UModelIndex& index, const UViewItemStyleOption& option);
    // The description (role 14) between x1 and x2, its top and height
    // given by the layout's rule.
    void PaintThumbDescription(const char* text, int x1, int x2, int y2, int lift, int minTop, int maxHeight,
                               unsigned colour);
    void PaintCustomItems(const UModelIndex& index, int x1, int y1, int x2, int y2);
    // What an on-top cell paints under its frame: picks the frame picture
    // of the cell's state (null when there is none), gives the content
    // rectangle (the picture's, centred, or the cell inside the indents),
    // paints the thumbnail, marks it painted in the model and puts the
    // delete mark on it, and paints the body mark.
    const UImage* PaintOnTopUnderFrame(UNewListView* view, const UModelIndex& index,
                                       const UViewItemStyleOption& option, int& x1, int& y1, int& x2, int& y2);

private:
    // Clip image 24 centred in the cell, for rows without data.
    void PaintEmptyThumbCell(UNewListView* view, const UViewItemStyleOption& option);
    // The two rounded frames of a thumbnail without frame picture.
    void PaintThumbFrame(UNewListView* view, int x1, int y1, int x2, int y2, bool selected, bool attended);
    // The busy mark of a preparing cell, right in the frame.
    void PaintBusyMark(const UModelIndex& index, int x1, int y1, int x2, int y2);
    // The running number (view index + 1) ending at right, its glyphs'
    // bottom at bottom; the painter's font is kept.
    void PaintThumbNumber(UNewListView* view, const UModelIndex& index, int right, int bottom);
};
