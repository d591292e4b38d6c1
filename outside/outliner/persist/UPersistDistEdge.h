/*
 * Extends the base record with two integers kept as named parameters.
 */
#pragma once

// The stored form of an automatic edge distance.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistDistEdge : public UPersistShape
{
public:
    UPersistDistEdge(int n_first, int n_second);
    // The name must match the one the constructor declares for this value.
    int GetValue0() const { return static_cast<int>(GetParam("value0")); }
    int GetValue1() const { return static_cast<int>(GetParam("value1")); }
    UShapePersistObject* Clone() const override { return new UPersistDistEdge(*this); }
};
