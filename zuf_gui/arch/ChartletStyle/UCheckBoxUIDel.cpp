#include "UCheckBoxUIDel.h"

#include "UCheckBox.h"
#include "UDelegateOnceValues.h"
#include "UPainter.h"
#include "URect.h"

#include <algorithm>
#include <new>

UCheckBoxUIDel::UCheckBoxUIDel() = default;

UCheckBoxUIDel::~UCheckBoxUIDel() = default;

UGraphObject* UCheckBoxUIDel::Create(UObject* parent, int id, short x, short y, short width, short height,
                                     UCtrlAbstractFactory*)
{
    const int minimum = UDelegateOnceValues::Instance()->LayoutInt("MinCheckBoxHeight");
    const short h = static_cast<short>(std::max<int>(height, minimum));
    UCheckBox* box = new (std::nothrow) UCheckBox(parent, id, x, y, width, h);
    if (box != nullptr)
        box->SetTransparentToParent(true);
    return box;
}

void UCheckBoxUIDel::PaintEvent(UGraphObject* target)
{
    PaintLabel(dynamic_cast<UWidget*>(target));
    UCheckBox* box = dynamic_cast<UCheckBox*>(target);
    if (box != nullptr && box->GetFocusState() != 0)
        PaintCheckBoxFocus(box);
}

void UCheckBoxUIDel::PaintMultiTextCaption(UWidget* target)
{
    PaintIndentedMultiTextCaption(target);
}

void UCheckBoxUIDel::PaintCheckBoxFocus(UCheckBox* box)
{
    URect frame;
    if (box == nullptr || m_pPainter == nullptr || !CaptionFocusRect(box, 2, box->GetCaptionShowMode() != 0, frame))
        return;
    m_pPainter->PaintDashedCornerRect(&frame, 0, 0, RoleColour(box, "COLOR_CHAR_DARK"), false);
}
