#pragma once

// The stored form of a segment belonging to another shape of the ruler.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistSegment : public UPersistShape
{
public:
    UPersistSegment();
    UShapePersistObject* Clone() const override { return new UPersistSegment(*this); }
};
