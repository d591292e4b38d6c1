/*
 * Gives the common bubble frame the touch panel's pictures and layout values, and works out the
 * arrow offset for owners that leave it open. Both constructors read the layout values and then
 * set the pictures, but only the one with a target also places the frame. The owner set by
 * SetTarget is told in the destructor, so it keeps no pointer to a deleted frame.
 */
#include "UTouchPadDynamicCalloutBox.h"

#include "UIconLib.h"
#include "UImage.h"
#include "UTouchPadDropDownBoxCalloutBox.h"
#include "UTouchpadPopupListView.h"

namespace
{
constexpr const char* kTouchDropDownArrow = "TouchPanel_DropDownBox_Arrow";
constexpr const char* kTouchDropDownBackground = "TouchPanel_DropDownBox_Background";
} // namespace

UTouchPadDynamicCalloutBox::UTouchPadDynamicCalloutBox(UGraphObject* target, Callout_Orientation orientation,
                                                       int offset, int unused, const char* arrowName)
    : UAbstractDynamicCalloutBox(target, orientation, offset, unused, arrowName)
{
    // Called here and not left to the base constructor, from which a virtual call would not reach
    // this class's version.
    InitParam();
    SetCalloutArrawImageName(arrowName != nullptr ? arrowName : kTouchDropDownArrow);
    SetCalloutBoxImageName(kTouchDropDownBackground);
    StandBesideTarget(target);
}

UTouchPadDynamicCalloutBox::UTouchPadDynamicCalloutBox(UObject* parent, int id, short x, short y, short width,
                                                       short height, Callout_Orientation orientation, int offset)
    : UAbstractDynamicCalloutBox(parent, id, x, y, width, height, orientation, offset)
{
    InitParam();
    SetCalloutArrawImageName(kTouchDropDownArrow);
    SetCalloutBoxImageName(kTouchDropDownBackground);
}

UTouchPadDynamicCalloutBox::~UTouchPadDynamicCalloutBox()
{
    // With no owner both casts give null and nothing is told. The casts read the owner object, so
    // an owner that goes first must have cleared itself with SetTarget(nullptr).
    if (auto* box = dynamic_cast<UTouchPadDropDownBoxCalloutBox*>(m_pOwner))
        box->ForgetCalloutBox(this);
    else if (auto* list = dynamic_cast<UTouchpadPopupListView*>(m_pOwner))
        list->ForgetCalloutBox(this);
}

void UTouchPadDynamicCalloutBox::InitParam()
{
    ReadLayoutParams("Touch");
}

int UTouchPadDynamicCalloutBox::ArrowOffsetFor(UString& arrowName, Callout_Orientation orientation)
{
    if (arrowName.IsEmpty())
    {
        arrowName = kTouchDropDownArrow;
        return kDefaultArrowOffset;
    }
    const UImage* arrow = UIconLib::Instance()->LoadIcon(arrowName, false);
    // A picture that does not load has no size: the default arrow's offset
    // stands in.
    if (!UIconLib::Instance()->ValidImage(arrow))
        return kDefaultArrowOffset;
    // The arrow sits on a vertical edge for left and right, so its height counts there, and its
    // width for top and bottom. A picture 30 wide and 25 high gives 25 / 2 + 6 = 18 on the left
    // and 30 / 2 + 6 = 21 at the top.
    switch (orientation)
    {
    case Callout_Left:
    case Callout_Right: return arrow->Height() / 2 + 6;
    case Callout_Top:
    case Callout_Bottom: return arrow->Width() / 2 + 6;
    default: return 0;
    }
}
