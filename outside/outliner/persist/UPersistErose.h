/*
 * Narrows the base's 32-bit construction values to 16 bits, looking each up by leaf name; a name
 * the base lacks reads as 0.
 */
#pragma once

// The stored form of a closed traced outline.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistErose : public UPersistShape
{
public:
    UPersistErose(int16_t n_first, int16_t n_second);
    int16_t GetValue0() const { return static_cast<int16_t>(GetParam("value0")); }
    int16_t GetValue1() const { return static_cast<int16_t>(GetParam("value1")); }
    UShapePersistObject* Clone() const override { return new UPersistErose(*this); }
};
