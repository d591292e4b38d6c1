#pragma once

// The stored form of a line of the time-based images (M distance, time span).

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistLine : public UPersistShape
{
public:
    UPersistLine();
    UShapePersistObject* Clone() const override { return new UPersistLine(*this); }

    // The Zuvavir trace area the line of an automatic calculation spans
    // (0 above the base line, 1 below, 2 all); the owner's, not stored
    // with the record's group.
    int32_t m_nTraceAreaType = 0;
};
