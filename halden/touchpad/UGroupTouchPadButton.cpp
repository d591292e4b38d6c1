/*
 * Keeps a list of item buttons in a separate container and shows or hides that container on a tap.
 * Adding an item or making a new container only sets m_bNeedResize; size and position are worked
 * out by ResizeContainer at the next unfolding. The container is a child of the button's parent,
 * not of the button, so its position is in the parent's coordinates.
 */
#include "UGroupTouchPadButton.h"

#include "MenuCtrlGlyphs.h"
#include "UButton.h"
#include "UException.h"
#include "UGroupButtonContainer.h"

UGroupTouchPadButton::UGroupTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UTouchPadButton(parent, id, x, y, width, height)
{
    CreateItemContainer();
    SetUiStyle(static_cast<UUIStyleType>(2));
    const short pw = RightCtrl[MenuCtrlGlyph::WidthIndex];
    const short ph = RightCtrl[MenuCtrlGlyph::HeightIndex];
    // The glyph keeps a gap of 17 pixels to the right edge and 13 to the bottom, whatever its own
    // size.
    SetPtn(RightCtrl, static_cast<short>(width - pw - 17), static_cast<short>(height - ph - 13), pw, ph);
}

UGroupTouchPadButton::~UGroupTouchPadButton() = default;

void UGroupTouchPadButton::CreateItemContainer()
{
    // On the first call, from the constructor, this is null and the item list is empty, so the
    // loop and the delete do nothing.
    UGroupButtonContainer* old = m_pContainer;
    const int side = 2 * m_nMargin;
    auto* container = new UGroupButtonContainer(static_cast<UObject*>(Parent()), 0, 0, 0, side, side);
    container->SetBgColor(UGroupButtonContainer::kBackground);
    container->SetUiStyle(static_cast<UUIStyleType>(2));
    container->SetCanBeVisible(false);
    m_pContainer = container;
    // The items move on before the old container goes, so that none of
    // them is freed with it.
    for (size_t i = 0; i < m_Items.size(); ++i)
    {
        m_Items[i]->ResetParent(container);
        PlaceItem(m_Items[i], static_cast<int>(i));
    }
    delete old;
    m_bNeedResize = true;
}

void UGroupTouchPadButton::SetViewMode(ViewMode mode)
{
    if (mode == m_eViewMode)
        return;
    m_eViewMode = mode;
    // The new container comes with m_bNeedResize set, so the new mode takes effect when the column
    // is next unfolded.
    CreateItemContainer();
}

void UGroupTouchPadButton::InitViewMode(int column, int row, int columns, int rows, bool atEdge)
{
    if (column < 0 || column >= columns || row < 0 || row >= rows)
    {
        UException::Assert("column < columns && row < rows", "", __FILE__, __LINE__);
        return;
    }
    // Columns near the right side open to the left. With 5 columns, 0 to 2 open right, 4 opens
    // left, and 3 opens right only when atEdge is false.
    const bool right = column < columns - 2 || (column == columns - 2 && !atEdge);
    ViewMode mode;
    // Row 0 is tested first, so it opens from the top even in a grid of one or two rows. With 6
    // rows, 1 to 3 are centred and 4 and 5 open from the bottom.
    if (row == 0)
        mode = right ? RightTop : LeftTop;
    else if (row <= rows - 3)
        mode = right ? RightCenter : LeftCenter;
    else
        mode = right ? RightBottom : LeftBottom;
    SetViewMode(mode);
}

void UGroupTouchPadButton::PlaceItem(UButton* button, int n)
{
    // Each item has the margin above and below it: buttons 76 high with a margin of 5 land at y 5,
    // 91 and 177.
    button->SetPosi(static_cast<short>(m_nMargin),
                    static_cast<short>(m_nMargin + n * (button->GetHeight() + 2 * m_nMargin)));
}

void UGroupTouchPadButton::AddItem(UButton* button)
{
    if (button == nullptr || m_pContainer == nullptr)
        return;
    button->SetCanBeVisible(true);
    button->ResetParent(m_pContainer);
    // The item is placed before it is added to the list, so the list's size is still its own
    // index.
    PlaceItem(button, static_cast<int>(m_Items.size()));
    m_Items.push_back(button);
    m_bNeedResize = true;
}

void UGroupTouchPadButton::ResizeContainer()
{
    if (!m_bNeedResize || m_pContainer == nullptr)
        return;
    const int k = static_cast<int>(m_Items.size());
    const int m = 2 * m_nMargin;
    // Items count as 146 by 76 here. Three of them with a margin of 5 give a container of 156 by
    // 258; an empty one is 10 by 10.
    const int width = k > 0 ? m + kItemWidth : m;
    const int height = k > 0 ? (m + kItemHeight) * k : m;
    m_pContainer->SetWidth(static_cast<short>(width));
    m_pContainer->SetHeight(static_cast<short>(height));
    UPoint at;
    GetRelativePosi(at);
    int x = at.GetX();
    int y = at.GetY();
    bool known = true;
    switch (m_eViewMode)
    {
    case LeftBottom:
    case LeftTop:
    case LeftCenter:
        // For a column with items, this puts its right edge against the button's left edge.
        x = x - m - kItemWidth;
        break;
    case RightBottom:
    case RightTop:
    case RightCenter:
        x = x + GetWidth();
        break;
    default:
        known = false;
        break;
    }
    switch (m_eViewMode)
    {
    case LeftBottom:
    case RightBottom:
        // The lower edges line up: a button at y 300 and 80 high with a column of 258 gives y 122.
        y = y + GetHeight() - height;
        break;
    case LeftTop:
    case RightTop:
        break;
    case LeftCenter:
    case RightCenter:
        // The middles line up: the same button and column give 300 + 40 - 129 = 211.
        y = y + GetHeight() / 2 - height / 2;
        break;
    default:
        known = false;
        break;
    }
    if (!known)
    {
        UException::Assert("known view mode", "", __FILE__, __LINE__);
        x = 0;
        y = 0;
    }
    m_pContainer->SetPosi(static_cast<short>(x), static_cast<short>(y));
    m_bNeedResize = false;
}

void UGroupTouchPadButton::MouseLBUp(UMessage* msg)
{
    if (IsMouseLBPressed() && m_pContainer != nullptr)
    {
        m_bFold = !m_bFold;
        if (m_bFold)
        {
            m_pContainer->Hide();
            m_pContainer->SetCanBeVisible(false);
        }
        else
        {
            // Size and position are settled while the container is still hidden, so the column
            // appears in its final place.
            ResizeContainer();
            m_pContainer->SetCanBeVisible(true);
            m_pContainer->Show();
            m_pContainer->PopToTop();
        }
    }
    // This call names UButton directly, so an override of this handler in UTouchPadButton would
    // not run.
    UButton::MouseLBUp(msg);
}
