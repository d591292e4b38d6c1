#include "UWidgetBuildAndEditToolkit.h"

#include "UWidgetInfoTool.h"

UWidgetInfoTool* UWidgetBuildAndEditToolkit::s_infoTool = nullptr;

UWidgetInfoTool* UWidgetBuildAndEditToolkit::GetWidgetInfoTool()
{
    if (s_infoTool == nullptr)
        s_infoTool = new UWidgetInfoTool;
    return s_infoTool;
}

void UWidgetBuildAndEditToolkit::ReleaseResource()
{
    delete s_infoTool;
    s_infoTool = nullptr;
}
