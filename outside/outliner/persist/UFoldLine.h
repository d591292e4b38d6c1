#pragma once

// The stored form of a fold line of a number of segments.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UFoldLine : public UPersistShape
{
public:
    explicit UFoldLine(int16_t n_line_count);
    int16_t GetLineCount() const { return static_cast<int16_t>(GetParam("line_count")); }
    UShapePersistObject* Clone() const override { return new UFoldLine(*this); }
};
