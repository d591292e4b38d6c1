#include "UMainSrcDynamicCalloutBox.h"

#include "UException.h"
#include "UMXPopupListView.h"

namespace
{
constexpr const char* kDropDownArrow = "Dialog_DropDownBox_Arrow";
constexpr const char* kDropDownBackground = "Dialog_DropDownBox_Background";
} // namespace

UMainSrcDynamicCalloutBox::UMainSrcDynamicCalloutBox(UGraphObject* target, Callout_Orientation orientation,
                                                     int offset, int unused, const char* arrowName)
    : UAbstractDynamicCalloutBox(target, orientation, offset, unused, arrowName)
{
    if (orientation < 0 || orientation > Callout_Bottom_NoArrow)
        UException::Assert("false", "", __FILE__, __LINE__);
    InitParam();
    SetCalloutArrawImageName(arrowName != nullptr ? arrowName : kDropDownArrow);
    SetCalloutBoxImageName(kDropDownBackground);
    m_pTarget = target;
    StandBesideTarget(target);
}

UMainSrcDynamicCalloutBox::UMainSrcDynamicCalloutBox(UObject* parent, int id, short x, short y, short width,
                                                     short height, Callout_Orientation orientation, int offset)
    : UAbstractDynamicCalloutBox(parent, id, x, y, width, height, orientation, offset)
{
    InitParam();
    SetCalloutArrawImageName(kDropDownArrow);
    SetCalloutBoxImageName(kDropDownBackground);
}

UMainSrcDynamicCalloutBox::~UMainSrcDynamicCalloutBox()
{
    // The box and its list are siblings in a layer that may free either
    // first.
    if (auto* list = dynamic_cast<UMXPopupListView*>(m_pTarget))
        list->ForgetCalloutBox(this);
}

void UMainSrcDynamicCalloutBox::InitParam()
{
    ReadLayoutParams("Main");
}
