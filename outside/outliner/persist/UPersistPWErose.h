#pragma once

// The stored form of a closed trace on a Zuvavir spectrum.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistPWErose : public UPersistShape
{
public:
    UPersistPWErose(int16_t n_first, int16_t n_second);
    int16_t GetValue0() const { return static_cast<int16_t>(GetParam("value0")); }
    int16_t GetValue1() const { return static_cast<int16_t>(GetParam("value1")); }
    UShapePersistObject* Clone() const override { return new UPersistPWErose(*this); }
};
