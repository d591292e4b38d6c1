#pragma once

#include "HaldenExport.h"

class UAbstractTouchPadPresetWidgetFactory;

// Hands out the application's current preset widget factory.
class HALDEN_EXPORT UAbstractTouchPadPresetWidgetFactoryCreator
{
public:
    virtual ~UAbstractTouchPadPresetWidgetFactoryCreator();
    // The current factory or null; the caller does not delete it.
    virtual UAbstractTouchPadPresetWidgetFactory* GetFactory() = 0;
};
