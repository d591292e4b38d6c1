#include "UMeasMainEditAddPanel.h"

#include "UWidgetBuildAndEditToolkit.h"
#include "UWidgetBuildTool.h"

UMeasMainEditAddPanel::UMeasMainEditAddPanel(UObject* parent, int id, int x, int y, int width, int height,
                                             UWidget* opener)
    : UCommonAddPanel(parent, id, x, y, width, height), m_pOpener(opener)
{
}

UMeasMainEditAddPanel::~UMeasMainEditAddPanel() = default;

UGraphObject* UMeasMainEditAddPanel::CreatePanelWidget(UGraphObject* parent, UNewWidgetInfo& description)
{
    return UWidgetBuildAndEditToolkit::GetWidgetBuildTool()->CreatWidget(description, parent, nullptr);
}
