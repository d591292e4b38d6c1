#include "UWidgetInfoSwitcherBase.h"

UWidgetInfoSwitcherBase::~UWidgetInfoSwitcherBase() = default;

UNewWidgetInfo UWidgetInfoSwitcherBase::DoSwitch(const UString& type, const UNewWidgetInfo& info)
{
    UNewWidgetInfo out(info);
    out.ReSetWidgetType(type);
    return out;
}
