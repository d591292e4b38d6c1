#pragma once

#include "ULayoutAlign.h"
#include "ZufGuiExport.h"

#include <string>

class UImage;
class UListItem;
class UListView;
class UPainter;
struct UChildMessage;
struct UMessage;

// One cell of a list row: a text, an icon, a font colour and margins. The
// base of the special cells (check boxes, editors ...), which paint
// themselves and may host an editor while activated.
//
// Coordinates handed to a cell are relative to its row: x is the column's
// left edge from the row's left edge, y the row's top, width the column's
// width and height the item height.
class ZUF_GUI_EXPORT UListCell
{
public:
    // Kinds the painter tells apart; special cells answer their own.
    enum UListCellType : int
    {
        DefaultCell = 0,
        DeleteCell = 1,
        ColoredCell = 3,
    };

    // Appends itself to the row (reported when null), so its column is its
    // position.
    explicit UListCell(UListItem* row);
    // A copy names the same row but is not one of its cells: the row owns
    // the cells it holds, a copy is its maker's.
    UListCell(const UListCell& other) = default;
    // Takes the other cell's content; the cell stays in the row that holds
    // it.
    UListCell& operator=(const UListCell& other);
    virtual ~UListCell();

    virtual const char* GetText();
    virtual void SetText(const char* text);
    // Special cells draw themselves: x, y and width of the cell, the row's
    // font and background colours. Nothing here.
    virtual void Paint(short x, short y, short width, UPainter* painter, unsigned fontColour, unsigned bkColour);
    virtual int GetType() { return DefaultCell; }
    // The x of the text inside a cell of the width, by the alignment.
    virtual int GetTextPosiX(short width);
    virtual short GetIconXMargin() { return m_nIconXMargin; }
    virtual short GetTextXMargin() { return static_cast<short>(m_nTextXMargin); }
    virtual void SetTextXMargin(short margin) { m_nTextXMargin = margin; }
    // The icon of the cell's icon name; the icon library's error icon for
    // a name it lacks, null without a name.
    virtual const UImage* GetPicture();
    virtual void SetIcon(const char* name, unsigned maskColour);
    virtual const char* GetIconName() { return m_IconName.c_str(); }
    virtual void SetDisabled(bool) {}
    // The list's sort order: true when this cell's text sorts before the
    // other's in the view's font (StringCompare).
    virtual bool LessThan(UListCell* other);
    // Only on a selected row: the cell is activated and its row becomes the
    // view's active row.
    virtual void MouseLBDown(short x, short y, short width, short height, UMessage* msg);
    virtual void OnMouseIn(short, short, short, short) {}
    virtual void OnMouseOut() {}
    // Editor cells open their editor here and commit it on deactivation.
    virtual void Activate(short, short, short, short, UMessage*) {}
    virtual void Deactivate() {}
    // Child mail of the view offered to the current cell first; true when
    // the cell took it.
    virtual bool HandleChildMessage(UChildMessage*) { return false; }

    UListItem* GetListItem() const { return m_pListItem; }
    UListView* GetListView() const;
    unsigned GetIconMaskColor() const { return m_nIconMaskColor; }
    LayoutHAlign GetTextAlign() const { return m_eTextAlign; }
    void SetTextHAlign(LayoutHAlign align) { m_eTextAlign = align; }
    unsigned GetFontColor() const { return m_nFontColor; }
    void SetFontColor(unsigned colour) { m_nFontColor = colour; }
    bool GetHasBorder() const { return m_bHasBorder; }
    void SetHasBorder(bool has) { m_bHasBorder = has; }
    // Fills the cell's rectangle on the screen with the colour.
    void PaintBackGround(UPainter* painter, unsigned colour);

private:
    UListItem* m_pListItem;
    std::string m_IconName;
    unsigned m_nIconMaskColor;
    int m_nTextXMargin;
    LayoutHAlign m_eTextAlign = Align_Left;
    short m_nIconXMargin = 0;
    std::string m_Text;
    bool m_bHasText = false;
    unsigned m_nFontColor;
    bool m_bHasBorder = false;
};
