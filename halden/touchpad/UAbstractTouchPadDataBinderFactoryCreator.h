#pragma once

#include "HaldenExport.h"

class UAbstractTouchPadDataBinderFactory;

// Makes the data-binder factory an application supplies.
class HALDEN_EXPORT UAbstractTouchPadDataBinderFactoryCreator
{
public:
    virtual ~UAbstractTouchPadDataBinderFactoryCreator();
    // A new factory, or null; the caller destroys it.
    virtual UAbstractTouchPadDataBinderFactory* CreateFactory() = 0;
};
