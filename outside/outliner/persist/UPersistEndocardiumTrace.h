#pragma once

// The stored form of a traced endocardium.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistEndocardiumTrace : public UPersistShape
{
public:
    UPersistEndocardiumTrace();
    UShapePersistObject* Clone() const override { return new UPersistEndocardiumTrace(*this); }
};
