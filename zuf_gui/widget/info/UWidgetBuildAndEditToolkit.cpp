#include "UWidgetBuildAndEditToolkit.h"

#include "UWidgetBuildTool.h"
#include "UWidgetInfoTool.h"

UWidgetInfoTool* UWidgetBuildAndEditToolkit::s_infoTool = nullptr;
UWidgetBuildTool* UWidgetBuildAndEditToolkit::s_buildTool = nullptr;

UWidgetInfoTool* UWidgetBuildAndEditToolkit::GetWidgetInfoTool()
{
    if (s_infoTool == nullptr)
        s_infoTool = new UWidgetInfoTool;
    return s_infoTool;
}

UWidgetBuildTool* UWidgetBuildAndEditToolkit::GetWidgetBuildTool()
{
    if (s_buildTool == nullptr)
        s_buildTool = new UWidgetBuildTool;
    return s_buildTool;
}

void UWidgetBuildAndEditToolkit::ReleaseResource()
{
    delete s_buildTool;
    s_buildTool = nullptr;
    delete s_infoTool;
    s_infoTool = nullptr;
}
