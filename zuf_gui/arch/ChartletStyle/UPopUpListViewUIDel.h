#pragma once

#include "UListViewUIDel.h"
#include "ZufGuiExport.h"

// Paints the drop-down list of a combo box: rows from the drop-down bar
// images, and in view mode 0 a grid of rows rather than thumbnails.
class ZUF_GUI_EXPORT UPopUpListViewUIDel : public UListViewUIDel
{
public:
    UPopUpListViewUIDel();
    UPopUpListViewUIDel(const UPopUpListViewUIDel& other);
    UPopUpListViewUIDel& operator=(const UPopUpListViewUIDel& other);
    ~UPopUpListViewUIDel() override;

    // A new pop-up list; its border is left as the list sets it.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;
    using UListViewUIDel::PaintBkGround;
    void PaintBkGround(UWidget* target) override;
    // Nothing for colour 0: view mode 0 fills the colour, view mode 4 the
    // bar image of the row's state.
    void PaintListItemBackGround(UListView* view, int index, int x, int y, unsigned colour) override;
    using UListViewUIDel::PaintThumbNailListItem;
    // A row, also in view mode 0.
    void PaintThumbNailListItem(UListView* view, int index, int x, int y) override;
    // By the view's text alignment: the margin, centred, or right-aligned
    // (negative when the text is wider than the width).
    int GetColumnContentMargin(UListView* view, int index, int width) override;

protected:
    // A colour of the colour-information file.
    static unsigned InfoColour(const char* key);
    // Always true: the highlighted or the normal cell font colour.
    bool GetCellFontColor(UListItem* item, unsigned& colour);
    // Three nested rings in the three border colours.
    void PaintListBorder(UListView* view);
};
