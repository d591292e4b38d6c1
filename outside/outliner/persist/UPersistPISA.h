#pragma once

// The stored form of a flow convergence radius.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistPISA : public UPersistShape
{
public:
    UPersistPISA();
    UShapePersistObject* Clone() const override { return new UPersistPISA(*this); }
};
