#pragma once

// What the automatic spectrum trace drawers ask their host about one
// Zuvavir image: the maximum and mean velocity envelopes at given columns
// (levels 0 to 255, negative for no value), the valid cardiac cycles
// between two columns and the image's base line and scales. The drawers
// do not read images themselves; the host hands them an implementation.
// The Zuvavir scope (0 above the base line, 1 below, 2 all) is kept here
// and starts at 2.

#include "OutlinerExport.h"
#include "URect.h"

#include <cstdint>

class OUTLINER_EXPORT UPWAutoDataInterface
{
public:
    UPWAutoDataInterface() = default;
    UPWAutoDataInterface(const UPWAutoDataInterface&) = delete;
    UPWAutoDataInterface& operator=(const UPWAutoDataInterface&) = delete;
    virtual ~UPWAutoDataInterface();

    // count envelope values, one per column of p_columns, into p_trace.
    virtual void GetMaxSpeedAddr(const int16_t* p_columns, int16_t* p_trace, int count, const URect& region) = 0;
    virtual void GetMeanSpeedAddr(const int16_t* p_columns, int16_t* p_trace, int count, const URect& region) = 0;
    // Up to count cycles between the two columns: first and last column of
    // each; entries the host leaves at -1 are no cycle.
    virtual void GetValidPwCyclePosInfo(int16_t first_x, int16_t last_x, int* p_start, int* p_end, int count) = 0;
    virtual void GetDImgVelAndTimeInfo(int& base_line, float& velocity_scale, float& time_scale) = 0;
    virtual bool IsPWScopeZero() = 0;
    virtual void SetTraceFlag(bool b_trace) = 0;
    virtual int GetPWScope() const { return m_nPWScope; }
    virtual void SetPWScope(int n_scope) { m_nPWScope = n_scope; }

private:
    int m_nPWScope = 2;
};
