#pragma once

// The data source of the automatic spectrum trace drawers for one Zuvavir
// image: their questions about the envelopes, the valid cycles and the
// scales go to an image-parameter calculator of the image. The trace asks
// with mode 1 for the scope below the base line, 2 for the whole spectrum
// and 0 otherwise; a new reader asks with 2 until its drawer sets
// another scope.

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UPWAutoDataInterface.h"

class UImgParamCalculator;

class GAUGEWORK_EXPORT UPWAutoDataReader : public UPWAutoDataInterface
{
public:
    UPWAutoDataReader(const UGUID& img, bool b_trace);
    ~UPWAutoDataReader() override;

    void GetMaxSpeedAddr(const int16_t* p_columns, int16_t* p_trace, int count, const URect& region) override;
    void GetMeanSpeedAddr(const int16_t* p_columns, int16_t* p_trace, int count, const URect& region) override;
    void GetValidPwCyclePosInfo(int16_t first_x, int16_t last_x, int* p_start, int* p_end, int count) override;
    void GetDImgVelAndTimeInfo(int& base_line, float& velocity_scale, float& time_scale) override;
    bool IsPWScopeZero() override;
    void SetTraceFlag(bool b_trace) override { m_bTrace = b_trace; }

    bool GetTraceFlag() const { return m_bTrace; }
    const UGUID& GetImgId() const { return m_imgId; }
    // The edge kind the envelopes are asked with for the current scope.
    int GetTraceMode() const;

private:
    bool m_bTrace;
    UGUID m_imgId;
    UImgParamCalculator* m_pCalculator;
};
