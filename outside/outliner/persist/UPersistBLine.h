#pragma once

// The stored form of a distance on a 2-D image.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistBLine : public UPersistShape
{
public:
    UPersistBLine();
    UShapePersistObject* Clone() const override { return new UPersistBLine(*this); }
};
