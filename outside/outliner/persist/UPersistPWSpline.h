#pragma once

// The stored form of a spline on a Zuvavir spectrum, at most limit control points.

#include "OutlinerExport.h"
#include "UPersistShape.h"

#include <cstdint>

class OUTLINER_EXPORT UPersistPWSpline : public UPersistShape
{
public:
    UPersistPWSpline(int16_t n_limit, bool b_flag);
    int16_t GetPwLimit() const { return static_cast<int16_t>(GetParam("pw_limit")); }
    bool GetFlag() const { return GetParam("flag") != 0; }
    UShapePersistObject* Clone() const override { return new UPersistPWSpline(*this); }
};
