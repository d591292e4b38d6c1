#pragma once

// The stored form of a line of the time-based images (M distance, time span).

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistLine : public UPersistShape
{
public:
    UPersistLine();
    UShapePersistObject* Clone() const override { return new UPersistLine(*this); }
};
