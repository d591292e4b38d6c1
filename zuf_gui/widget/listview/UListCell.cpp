/*
 * Holds a cell's text, icon name, colours and margins and answers what depends on its row or view:
 * where the text starts, how two cells sort, which rectangle the cell covers. The constructor
 * enters the cell into its row, and the view is reached through that row, so the view is null
 * while the row stands outside one. System colours and the text margin are read at construction
 * and then kept in the cell. A click activates a cell of a selected row, and that row is then
 * registered with the view, which can deactivate it later.
 */
#include "UListCell.h"

#include "RudevUrudev.h"
#include "StringCompare.h"
#include "UColorGroup.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UIconLib.h"
#include "ULayoutInfoFile.h"
#include "UListItem.h"
#include "UListView.h"
#include "UPainter.h"

namespace
{
unsigned SysColour(const UString& role)
{
    // Without a system colour group the colour falls back to 0, so a cell can be made before a
    // group exists.
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    return group != nullptr ? group->GetSysColor(role) : 0;
}

// The text margin of every cell, read once per process like the views'
// other layout values: reading the layout file for each of the cells of a
// long list cost more than the rest of making them.
int ContentMargin()
{
    return UDelegateOnceValues::Instance()->LayoutInt("ListColumnContentMargin");
}

// Made once: every cell of a long list asks for them.
const UString& BackgroundRole()
{
    static const UString s_role("LISTVIEW_BACKGROUND");
    return s_role;
}

const UString& TransparentRole()
{
    static const UString s_role("COLOR_TRANSPARENT");
    return s_role;
}
} // namespace

UListCell::UListCell(UListItem* row)
    : m_pListItem(row),
      m_nIconMaskColor(SysColour(BackgroundRole())),
      m_nTextXMargin(ContentMargin()),
      m_nFontColor(SysColour(TransparentRole()))
{
    if (row == nullptr)
    {
        // With a null row the cell belongs to nobody: GetListItem and GetListView answer null from
        // then on.
        UException::Assert("m_pListItem", "", "UListView", __LINE__);
        return;
    }
    // The row gets the pointer while a derived cell's constructor has not run yet, so InsertCell
    // must do no more than store it; a virtual call from there would reach this base class.
    row->InsertCell(this);
}

UListCell::~UListCell() = default;

// The fields are copied one by one to leave the row pointer out, so a new field must be added here
// by hand, while the defaulted copy constructor picks it up by itself.
UListCell& UListCell::operator=(const UListCell& other)
{
    if (this != &other)
    {
        UListItem* row = m_pListItem;
        m_IconName = other.m_IconName;
        m_nIconMaskColor = other.m_nIconMaskColor;
        m_nTextXMargin = other.m_nTextXMargin;
        m_eTextAlign = other.m_eTextAlign;
        m_nIconXMargin = other.m_nIconXMargin;
        m_Text = other.m_Text;
        m_bHasText = other.m_bHasText;
        m_nFontColor = other.m_nFontColor;
        m_bHasBorder = other.m_bHasBorder;
        m_pListItem = row;
    }
    return *this;
}

UListView* UListCell::GetListView() const
{
    return m_pListItem != nullptr ? m_pListItem->GetListView() : nullptr;
}

const char* UListCell::GetText()
{
    return m_bHasText ? m_Text.c_str() : nullptr;
}

void UListCell::SetText(const char* text)
{
    // The flag keeps a null text apart from an empty one, as m_Text is empty in both cases;
    // GetText needs it to give null back.
    m_bHasText = text != nullptr;
    m_Text = text != nullptr ? text : "";
}

void UListCell::Paint(short, short, short, UPainter*, unsigned, unsigned) {}

int UListCell::GetTextPosiX(short width)
{
    const int m = m_nTextXMargin;
    UListView* view = GetListView();
    if (view == nullptr)
    {
        UException::Assert("list_view", "", "UListView", __LINE__);
        return m;
    }
    int t = 0;
    const char* text = GetText();
    // Without a text or a font the width stays 0, and a right-aligned cell then answers width - m.
    if (text != nullptr && view->GetTextFont() != nullptr)
        t = view->GetTextFont()->GetStringDim(text).width;
    switch (m_eTextAlign)
    {
    case Align_Left:
        return m;
    case Align_HCenter:
    {
        // With width 100, margin 4 and a text of 30 the text starts at 35. With width 40 and a
        // text of 38 the centred start would be 1, so the margin 4 is taken and the text runs off
        // on the right.
        const int centred = (width - t) / 2;
        return m + t < width && centred >= m ? centred : m;
    }
    case Align_Right:
        // Keeps the end of the text at the margin: width 100, margin 4 and a text of 30 give 66,
        // and a text wider than the cell gives a negative x.
        return width - m - t;
    default:
        UException::Assert("false", "", "UListView", __LINE__);
        return 0;
    }
}

const UImage* UListCell::GetPicture()
{
    if (m_IconName.empty())
        return nullptr;
    return UIconLib::Instance()->LoadIcon(UString(m_IconName.c_str()), false);
}

void UListCell::SetIcon(const char* name, unsigned maskColour)
{
    m_IconName = name != nullptr ? name : "";
    m_nIconMaskColor = maskColour;
}

bool UListCell::LessThan(UListCell* other)
{
    if (other == nullptr)
        return false;
    UListView* view = GetListView();
    UFontDescriptor* font = view != nullptr ? view->GetTextFont() : nullptr;
    return StringCompare(GetText(), other->GetText(), font) < 0;
}

void UListCell::MouseLBDown(short x, short y, short width, short height, UMessage* msg)
{
    // The view has to select the row before it hands the click on, as OnMouseLBClickItem does; a
    // click on an unselected row stops here.
    if (m_pListItem == nullptr || !m_pListItem->IsSelected())
        return;
    // The cell is activated first; SetCurActiveItem then deactivates the formerly active row, and
    // leaves everything alone when this row is the active one already, so the fresh activation
    // stays.
    Activate(x, y, width, height, msg);
    if (UListView* view = GetListView())
        view->SetCurActiveItem(m_pListItem);
}

void UListCell::PaintBackGround(UPainter* painter, unsigned colour)
{
    UListView* view = GetListView();
    if (painter == nullptr || view == nullptr)
        return;
    const int column = m_pListItem->GetCellIndex(this);
    const int row = view->GetItemIndex(m_pListItem);
    // A copied cell names the row without being in its cell list, so its column is -1 and nothing
    // is painted.
    if (column < 0 || row < 0)
        return;
    const int x = m_pListItem->GetCellXPosi(static_cast<short>(column));
    const int y = view->GetItemYPosi(row);
    const int w = view->GetCellWidth(column);
    const int h = view->GetItemHeight();
    painter->SetBrushColor(colour);
    // The far corner is the last pixel inside the cell: x 10 with width 50 gives 59.
    painter->FillRectangle(x, y, x + w - 1, y + h - 1);
}
