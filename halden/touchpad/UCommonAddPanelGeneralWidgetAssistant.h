#pragma once

#include "HaldenExport.h"
#include "UAbstractAddPanelGeneralWidgetAssistant.h"

// Builds the add panel's item buttons: the sub-function kind for the
// dual-function button, the plain kind for everything else.
class HALDEN_EXPORT UCommonAddPanelGeneralWidgetAssistant : public UAbstractAddPanelGeneralWidgetAssistant
{
public:
    ~UCommonAddPanelGeneralWidgetAssistant() override;
    UGraphObject* CreateAssistantWidget(UGraphObject* parent, UNewWidgetInfo& description,
                                        UGraphObject* logicalParent) override;
};
