#pragma once

#include "HaldenExport.h"

class UGraphObject;
class UNewWidgetInfo;

// Builds the button that stands for one addable function on the add panel.
// Its owner deletes it through this class, so the destructor is virtual.
class HALDEN_EXPORT UAbstractAddPanelGeneralWidgetAssistant
{
public:
    virtual ~UAbstractAddPanelGeneralWidgetAssistant();
    virtual UGraphObject* CreateAssistantWidget(UGraphObject* parent, UNewWidgetInfo& description,
                                                UGraphObject* logicalParent) = 0;
};
