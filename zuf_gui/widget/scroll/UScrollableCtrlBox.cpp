/*
 * Scrolls one view by moving it: the scroll offset is kept nowhere but in the view's position, as
 * the box's position less the view's. With the box at x 100 and the view at x 70 the offset is 30,
 * and scrolling to 30 places the view at -30 inside the box.
 */
#include "UScrollableCtrlBox.h"

#include "UGraphObject.h"
#include "UScrollBar.h"

UScrollableCtrlBox::UScrollableCtrlBox(UObject* parent, int id, int x, int y, int width, int height,
                                       UCtrlAbstractFactory* factory)
    : UScrollArea(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
                  static_cast<short>(height), factory)
{
    InitFocus();
}

UScrollableCtrlBox::~UScrollableCtrlBox() = default;

int UScrollableCtrlBox::GetContentSizeX()
{
    return m_pView != nullptr ? m_pView->GetWidth() : 0;
}

int UScrollableCtrlBox::GetContentSizeY()
{
    return m_pView != nullptr ? m_pView->GetHeight() : 0;
}

int UScrollableCtrlBox::GetScrollPosX()
{
    return m_pView != nullptr ? GetPosi()->GetX() - m_pView->GetPosi()->GetX() : 0;
}

int UScrollableCtrlBox::GetScrollPosY()
{
    return m_pView != nullptr ? GetPosi()->GetY() - m_pView->GetPosi()->GetY() : 0;
}

void UScrollableCtrlBox::OnScrollBarScrolling(int x, int y)
{
    if (m_pView != nullptr)
        m_pView->SetPosi(static_cast<short>(-x), static_cast<short>(-y));
}

// SetValue clamps to the bar's range and leaves the block alone, so the bars are reset once before
// the offsets go in and once after.
void UScrollableCtrlBox::OnViewChanged()
{
    ResetScrollBars();
    if (UScrollBar* bar = GetHScrollBar())
        bar->SetValue(GetScrollPosX());
    if (UScrollBar* bar = GetVScrollBar())
        bar->SetValue(GetScrollPosY());
    ResetScrollBars();
}
