#pragma once

#include "ETouchType.h"
#include "HaldenExport.h"

class UGraphObject;
class UTouchPadPresetWidgetInfo;
class UWidget;

// Makes the controls of the touch types that no preset info makes itself;
// an application supplies it.
class HALDEN_EXPORT UAbstractTouchPadPresetWidgetFactory
{
public:
    virtual ~UAbstractTouchPadPresetWidgetFactory();
    // A new control for the info under the parent (the caller, in practice
    // the parent widget, owns it), or null.
    virtual UWidget* CreateWidget(UGraphObject* parent, UTouchPadPresetWidgetInfo* info, ETouchType type) = 0;
};
