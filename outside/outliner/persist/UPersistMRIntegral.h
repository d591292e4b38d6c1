#pragma once

// The stored form of a mitral regurgitation integral trace.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistMRIntegral : public UPersistShape
{
public:
    UPersistMRIntegral();
    UShapePersistObject* Clone() const override { return new UPersistMRIntegral(*this); }
};
