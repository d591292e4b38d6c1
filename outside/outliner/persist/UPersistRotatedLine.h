#pragma once

// The stored form of a line turned with its ellipse.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistRotatedLine : public UPersistShape
{
public:
    UPersistRotatedLine();
    UShapePersistObject* Clone() const override { return new UPersistRotatedLine(*this); }
};
