/*
 * Makes edit boxes of a minimum height and paints them from back to front. PaintEvent fills the
 * background first, then lets the box draw its own caption and focus marks with the painter and
 * font colour it is given.
 */
#include "UEditBoxUIDel.h"

#include "UDelegateOnceValues.h"
#include "UEditBox.h"
#include "UException.h"
#include "UPainter.h"

#include <algorithm>
#include <new>

UEditBoxUIDel::UEditBoxUIDel() = default;

UEditBoxUIDel::~UEditBoxUIDel() = default;

UGraphObject* UEditBoxUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                    UCtrlAbstractFactory* factory)
{
    const int minimum = UDelegateOnceValues::Instance()->LayoutInt("MinEditBoxHeight");
    // The larger value is found in int and then narrowed: a requested 20 with a minimum of 30
    // gives 30, and a requested 50 stays 50.
    const short h = static_cast<short>(std::max<int>(height, minimum));
    UEditBox* edit_box = new (std::nothrow) UEditBox(parent, id, x, y, width, h, factory);
    ZUF_ASSERT(edit_box);
    return edit_box;
}

void UEditBoxUIDel::PaintBkGround(UWidget* target)
{
    if (target == nullptr || m_pPainter == nullptr)
        return;
    // A transparent box leaves the parent's pixels alone unless painting is forced; the test comes
    // before the image is looked at, so it holds for both kinds of background.
    if (target->GetTransparentToParent() && !target->GetForcePaintBackGround())
        return;
    const char* paste = target->GetPasteImgName();
    if (paste == nullptr || *paste == '\0')
    {
        // A box forced to paint is filled even when transparent.
        m_pPainter->SetBrushColor(GetBkGroundColor(target));
        m_pPainter->FillRectangle(0, 0, target->GetWidth() - 1, target->GetHeight() - 1);
        return;
    }
    UEditBox* box = dynamic_cast<UEditBox*>(target);
    // A target that is not an edit box counts as having no scroll bar, so its image gets the full
    // width. With a bar of 16, a box 200 wide gets an image 184 wide.
    const int bar = box != nullptr && box->HasVScrollBar() ? UDelegateOnceValues::Instance()->LayoutInt("ScrollBarSize")
                                                           : 0;
    m_pPainter->PaintImg(target->GetWidth() - bar, target->GetHeight(), paste, nullptr);
}

void UEditBoxUIDel::PaintEvent(UGraphObject* target)
{
    UEditBox* box = dynamic_cast<UEditBox*>(target);
    if (box == nullptr || m_pPainter == nullptr)
        return;
    PaintBkGround(box);
    box->PaintCaption(m_pPainter, GetFontColor(box));
    if (box->GetFocusState() != 0)
        box->PaintFocus(m_pPainter, GetFontColor(box));
}
