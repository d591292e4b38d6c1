#pragma once

// The stored form of the contour of an automatic EF.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistAutoEF : public UPersistShape
{
public:
    UPersistAutoEF();
    UShapePersistObject* Clone() const override { return new UPersistAutoEF(*this); }
};
