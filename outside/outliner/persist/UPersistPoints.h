#pragma once

// The stored form of a set of points.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistPoints : public UPersistShape
{
public:
    UPersistPoints();
    UShapePersistObject* Clone() const override { return new UPersistPoints(*this); }
};
