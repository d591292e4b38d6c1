#pragma once

// The stored form of an intima-media thickness region.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistIMT : public UPersistShape
{
public:
    UPersistIMT();
    UShapePersistObject* Clone() const override { return new UPersistIMT(*this); }
};
