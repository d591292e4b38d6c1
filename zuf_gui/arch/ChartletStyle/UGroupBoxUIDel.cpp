#include "UGroupBoxUIDel.h"

#include "UException.h"
#include "UGroupBox.h"
#include "UPainter.h"
#include "UPoint.h"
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
    if (title.Left() == title.Right() || title.Top() == title.Bottom())
    {
        UWidgetUIDelegate::PaintBorder(target, top, bottom, left, right);
        return;
    }
    m_pPainter->FullMode();
    m_pPainter->SetPenColor(GetBorderColor(target));
    // The title rectangle is in the coordinates of the box's parent, as is
    // the box's own position there.
    UPoint at;
    target->GetRelativePosi(at);
    const int boxX = at.GetX();
    const int mid = (title.Bottom() - title.Top()) / 2;
    const int w = target->GetWidth() - 1, h = target->GetHeight() - 1;
    for (int i = 0; i < target->GetBorderThickness(); ++i)
    {
        m_pPainter->WriteHLine(i, title.Left() - boxX, mid + i);
        m_pPainter->WriteHLine(title.Right() - boxX, w - i, mid + i);
        m_pPainter->WriteHLine(i, w - i, h - i);
        m_pPainter->WriteVLine(i, mid + i + 1, h - i);
        m_pPainter->WriteVLine(w - i, mid + i + 1, h - i - 1);
    }
    m_pPainter->NormalMode();
}
