#pragma once

#include "HaldenExport.h"

#include <string>

class UFuncDesc;
class URect;
class UTouchPadCtrlAbstractSpec;
class UTouchPadPresetWidgetInfo;

// Makes the control descriptions of a zone's slots by the kind of control.
// Both results are new objects that the zone takes over; the description
// passed may go right after the call, so a factory copies what it needs.
class HALDEN_EXPORT UAbstractTouchPadDataBinderFactory
{
public:
    virtual ~UAbstractTouchPadDataBinderFactory();
    virtual UTouchPadCtrlAbstractSpec* CreateCtrlSpec(std::string widgetType, UFuncDesc* desc, const URect& rect,
                                                      std::string title) = 0;
    virtual UTouchPadPresetWidgetInfo* CreateButtonInfo(std::string widgetType, UFuncDesc* desc, const URect& rect,
                                                        std::string title) = 0;
};
