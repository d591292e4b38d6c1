#pragma once

// The stored form of a colour velocity mark.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistVeloC : public UPersistShape
{
public:
    UPersistVeloC();
    UShapePersistObject* Clone() const override { return new UPersistVeloC(*this); }
};
