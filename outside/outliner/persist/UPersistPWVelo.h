#pragma once

// The stored form of a velocity mark on a Zuvavir spectrum.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistPWVelo : public UPersistShape
{
public:
    UPersistPWVelo();
    UShapePersistObject* Clone() const override { return new UPersistPWVelo(*this); }
};
