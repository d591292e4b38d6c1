#pragma once

// The stored form of a mitral pressure half-time slope.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistMVPHT : public UPersistShape
{
public:
    UPersistMVPHT();
    UShapePersistObject* Clone() const override { return new UPersistMVPHT(*this); }
};
