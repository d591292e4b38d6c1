#pragma once

// The stored form of one line of a joint or hip angle.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistJoint : public UPersistShape
{
public:
    UPersistJoint();
    UShapePersistObject* Clone() const override { return new UPersistJoint(*this); }
};
