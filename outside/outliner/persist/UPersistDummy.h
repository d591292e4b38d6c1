#pragma once

// The stored form of a ruler that keeps no geometry of its own.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistDummy : public UPersistShape
{
public:
    UPersistDummy();
    UShapePersistObject* Clone() const override { return new UPersistDummy(*this); }
};
