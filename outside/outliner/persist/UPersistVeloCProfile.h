#pragma once

// The stored form of a colour velocity profile line.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistVeloCProfile : public UPersistShape
{
public:
    UPersistVeloCProfile();
    UShapePersistObject* Clone() const override { return new UPersistVeloCProfile(*this); }
};
