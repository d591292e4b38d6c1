#include "UWidgetBuildTool.h"

#include "UException.h"
#include "UGraphObject.h"
#include "UID.h"
#include "UNewWidgetInfo.h"
#include "UPoint.h"
#include "UWidget.h"
#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildFactory.h"
#include "UWidgetInfoPreprocessToolBase.h"
#include "UWidgetInfoTool.h"

#include <climits>
#include <cstring>

namespace
{
bool FitsShort(int v)
{
    return v >= SHRT_MIN && v <= SHRT_MAX;
}
} // namespace

UWidgetBuildTool::~UWidgetBuildTool() = default;

UGraphObject* UWidgetBuildTool::CreatOne(const UNewWidgetInfo& info, UGraphObject* parent)
{
    UString type = info.GetWidgetType();
    type.Trim();
    UPoint point;
    int width = 0;
    int height = 0;
    if (!UWidgetBuildAndEditToolkit::GetWidgetInfoTool()->GetPositionValue(info.GetPosition(), point, width, height))
        return nullptr;
    // A view holds 16-bit places and sizes; a larger number is refused
    // rather than cut.
    if (!FitsShort(width) || !FitsShort(height))
    {
        ZUF_ASSERT(false);
        return nullptr;
    }
    UID* ids = UID::GetInstance();
    const int id = ids->GetNewLocalID();
    UGraphObject* widget = UWidgetBuildFactory::Instance()->CreateWidget(
        type, parent, id, point.GetX(), point.GetY(), static_cast<short>(width),
        static_cast<short>(height), nullptr);
    // Registered with the widget, or reserved without one and given back
    // at once when no widget was made.
    ids->RegisterID(id, widget);
    if (widget == nullptr)
        ids->ReleaseID(id, nullptr);
    return widget;
}

UGraphObject* UWidgetBuildTool::CreatWidget(const UNewWidgetInfo& info, UGraphObject* parent,
                                            UWidgetInfoPreprocessToolBase* tool)
{
    UGraphObject* widget = nullptr;
    if (tool != nullptr && !tool->CanCreatWidget(info, parent))
        widget = tool->CreatSubstituteWidget(info, parent);
    else
        widget = CreatOne(info, parent);
    if (widget == nullptr)
        return nullptr;
    widget->SetEditable(true);
    // Only widgets apply descriptions; any other graphic object stays as
    // its creator made it, without children.
    auto* asWidget = dynamic_cast<UWidget*>(widget);
    if (asWidget == nullptr || !asWidget->ApplyWidgetInfo(info, tool))
        return widget;
    for (const UNewWidgetInfo& child : info.m_children)
        CreatWidget(child, widget, tool);
    return widget;
}

UGraphObject* UWidgetBuildTool::CreatEditablePanelCtrl(const UNewWidgetInfo& info, UGraphObject* parent,
                                                       UWidgetInfoPreprocessToolBase* tool)
{
    if (std::strcmp(info.GetWidgetType().CStr(), "UEditablePanelCtrl") != 0)
    {
        UException::Assert("widget_info.GetWidgetType() == \"UEditablePanelCtrl\"", "", __FILE__, __LINE__);
        return nullptr;
    }
    return CreatWidget(info, parent, tool);
}

UGraphObject* UWidgetBuildTool::CreatEditableTouchPadPagesPanel(const UNewWidgetInfo& info, UGraphObject* parent,
                                                                UWidgetInfoPreprocessToolBase* tool)
{
    return CreatWidget(info, parent, tool);
}
