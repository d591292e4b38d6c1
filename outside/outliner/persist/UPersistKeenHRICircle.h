#pragma once

// The stored form of the circles of a hepatorenal index.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistKeenHRICircle : public UPersistShape
{
public:
    UPersistKeenHRICircle();
    UShapePersistObject* Clone() const override { return new UPersistKeenHRICircle(*this); }
};
