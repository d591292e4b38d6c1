#pragma once

// The stored form of a pelvic-floor measurement.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistKeenPF : public UPersistShape
{
public:
    UPersistKeenPF();
    UShapePersistObject* Clone() const override { return new UPersistKeenPF(*this); }
};
