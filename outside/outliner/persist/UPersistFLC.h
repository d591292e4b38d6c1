#pragma once

// The stored form of the follicles of an automatic follicle count.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistFLC : public UPersistShape
{
public:
    UPersistFLC();
    UShapePersistObject* Clone() const override { return new UPersistFLC(*this); }
};
