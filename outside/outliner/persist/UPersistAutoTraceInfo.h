#pragma once

// The stored form of an automatic Zuvavir trace.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistAutoTraceInfo : public UPersistShape
{
public:
    UPersistAutoTraceInfo();
    UShapePersistObject* Clone() const override { return new UPersistAutoTraceInfo(*this); }
};
