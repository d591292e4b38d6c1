#pragma once

// The stored form of a spline through control points, at most limit of them.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistSpline : public UPersistShape
{
public:
    UPersistSpline(int16_t n_limit, bool b_flag);
    int16_t GetLimit() const { return static_cast<int16_t>(GetParam("limit")); }
    bool GetFlag() const { return GetParam("flag") != 0; }
    UShapePersistObject* Clone() const override { return new UPersistSpline(*this); }
};
