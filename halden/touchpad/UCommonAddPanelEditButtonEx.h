#pragma once

#include "HaldenExport.h"
#include "UCommonAddPanelEditButton.h"

// The add panel's item of a function made of sub-functions: its caption is
// the sub-functions' captions joined by "/", and its description carries
// them.
class HALDEN_EXPORT UCommonAddPanelEditButtonEx : public UCommonAddPanelEditButton
{
public:
    UCommonAddPanelEditButtonEx(UObject* parent, int id, int x, int y, int width, int height);
    ~UCommonAddPanelEditButtonEx() override;

    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;
    void GenerateWidgetInfo(UNewWidgetInfo& info) override;
};
