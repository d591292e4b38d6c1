#pragma once

#include "HaldenExport.h"

class UAbstractTouchPadControlFactory;
class UTouchPadPresetGroupInfo;

// Makes the control factory of a zone.
class HALDEN_EXPORT UAbstractTouchPadControlFactoryCreator
{
public:
    virtual ~UAbstractTouchPadControlFactoryCreator();
    // A new factory for the zone's controls, or null; the caller destroys it.
    virtual UAbstractTouchPadControlFactory* CreateFactory(UTouchPadPresetGroupInfo* zoneGroup) = 0;
};
