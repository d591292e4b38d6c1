#include "UTouchPadDynamicCalloutBox.h"

#include "UTouchPadDropDownBoxCalloutBox.h"

namespace
{
constexpr const char* kTouchDropDownArrow = "TouchPanel_DropDownBox_Arrow";
constexpr const char* kTouchDropDownBackground = "TouchPanel_DropDownBox_Background";
} // namespace

UTouchPadDynamicCalloutBox::UTouchPadDynamicCalloutBox(UGraphObject* target, Callout_Orientation orientation,
                                                       int offset, int unused, const char* arrowName)
    : UAbstractDynamicCalloutBox(target, orientation, offset, unused, arrowName)
{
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
    if (m_pBox != nullptr)
        m_pBox->ForgetCalloutBox(this);
}

void UTouchPadDynamicCalloutBox::InitParam()
{
    ReadLayoutParams("Touch");
}
