#pragma once

// The stored form of a line on a Zuvavir spectrum.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistPWLine : public UPersistShape
{
public:
    UPersistPWLine();
    UShapePersistObject* Clone() const override { return new UPersistPWLine(*this); }
};
