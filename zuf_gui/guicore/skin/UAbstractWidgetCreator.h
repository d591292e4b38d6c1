#pragma once

#include "ZufGuiExport.h"

class UCtrlAbstractFactory;
class UGraphObject;
class UObject;

// Builds the widgets of one type name for the widget build factory.
class ZUF_GUI_EXPORT UAbstractWidgetCreator
{
public:
    UAbstractWidgetCreator() = default;
    virtual ~UAbstractWidgetCreator();
    virtual UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                                 UCtrlAbstractFactory* factory) = 0;
};
