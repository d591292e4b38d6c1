#pragma once

// The stored form of a pair of parallel lines.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistParallel : public UPersistShape
{
public:
    UPersistParallel();
    UShapePersistObject* Clone() const override { return new UPersistParallel(*this); }
};
