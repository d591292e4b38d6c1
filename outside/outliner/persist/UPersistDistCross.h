#pragma once

// The stored form of two crossing distances.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistDistCross : public UPersistShape
{
public:
    UPersistDistCross();
    UShapePersistObject* Clone() const override { return new UPersistDistCross(*this); }
};
