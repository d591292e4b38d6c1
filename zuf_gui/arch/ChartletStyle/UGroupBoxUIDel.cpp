/*
 * Makes transparent group boxes and draws their frame around the title. PaintBorder leaves the
 * frame to the base class when the title has no extent, and otherwise draws the lines itself, with
 * a gap in the top edge.
 */
#include "UGroupBoxUIDel.h"

#include "UException.h"
#include "UGroupBox.h"
#include "UPainter.h"
#include "URect.h"

#include <new>

UGroupBoxUIDel::UGroupBoxUIDel() = default;

UGroupBoxUIDel::~UGroupBoxUIDel() = default;

UGraphObject* UGroupBoxUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                     UCtrlAbstractFactory* factory)
{
    UGroupBox* box = new (std::nothrow) UGroupBox(parent, id, x, y, width, height, factory);
    if (box != nullptr)
        box->SetTransparentToParent(true);
    return box;
}

unsigned UGroupBoxUIDel::GetBkGroundColor(UWidget*)
{
    ZUF_ASSERT(false);
    return kUnexpectedBackground;
}

void UGroupBoxUIDel::PaintCaption(UWidget*)
{
}

void UGroupBoxUIDel::PaintBorder(UWidget* target, bool top, bool bottom, bool left, bool right)
{
    if (target == nullptr || m_pPainter == nullptr || !target->GetHasBorder())
        return;
    UGroupBox* box = dynamic_cast<UGroupBox*>(target);
    const URect title = box != nullptr ? box->GetTitleRect() : URect();
    // A title without width or height needs no gap, so the ordinary border is enough.
    if (title.Left() == title.Right() || title.Top() == title.Bottom())
    {
        UWidgetUIDelegate::PaintBorder(target, top, bottom, left, right);
        return;
    }
    // Full mode lasts until NormalMode below; a return added in between would leave the painter in
    // it.
    m_pPainter->FullMode();
    m_pPainter->SetPenColor(GetBorderColor(target));
    // The title label is a child of the box: its rectangle is in the box's
    // own coordinates, so the gap starts and ends at its left and right.
    const int mid = (title.Bottom() - title.Top()) / 2;
    const int w = target->GetWidth() - 1, h = target->GetHeight() - 1;
    // With a title from x 10 to 60 and 20 high, in a box 200 by 100, the first pass draws the top
    // at y 10 from 0 to 10 and from 60 to 199, and the bottom at y 99. Later passes move one pixel
    // inwards. The four side flags are not consulted on this path.
    for (int i = 0; i < target->GetBorderThickness(); ++i)
    {
        m_pPainter->WriteHLine(i, title.Left(), mid + i);
        m_pPainter->WriteHLine(title.Right(), w - i, mid + i);
        m_pPainter->WriteHLine(i, w - i, h - i);
        m_pPainter->WriteVLine(i, mid + i + 1, h - i);
        m_pPainter->WriteVLine(w - i, mid + i + 1, h - i - 1);
    }
    m_pPainter->NormalMode();
}
