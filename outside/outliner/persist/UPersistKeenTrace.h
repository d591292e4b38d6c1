#pragma once

// The stored form of a traced region of the automatic tools.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistKeenTrace : public UPersistShape
{
public:
    UPersistKeenTrace();
    UShapePersistObject* Clone() const override { return new UPersistKeenTrace(*this); }
};
