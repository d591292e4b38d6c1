/*
 * Answers the trace drawers by passing their arrays and references on to one calculator, which
 * lives exactly as long as the reader. Both envelope queries add the trace flag and a mode worked
 * out at the moment of the call, so a changed flag or scope counts from the next query on.
 */
#include "UPWAutoDataReader.h"

#include "UImgParamCalculator.h"
#include "UMeasParamMng.h"

UPWAutoDataReader::UPWAutoDataReader(const UGUID& img, bool b_trace)
    : m_bTrace(b_trace), m_imgId(img), m_pCalculator(new UImgParamCalculator(img))
{
    SetPWScope(2);
}

UPWAutoDataReader::~UPWAutoDataReader()
{
    delete m_pCalculator;
}

// Scopes 1 and 2 pass through unchanged; another value, such as 3, becomes 0.
int UPWAutoDataReader::GetTraceMode() const
{
    const int n_scope = GetPWScope();
    return n_scope == 1 || n_scope == 2 ? n_scope : 0;
}

void UPWAutoDataReader::GetMaxSpeedAddr(const int16_t* p_columns, int16_t* p_trace, int count, const URect& region)
{
    m_pCalculator->GetMaxPwVelPosi(m_imgId, p_columns, p_trace, count, region, m_bTrace, GetTraceMode());
}

void UPWAutoDataReader::GetMeanSpeedAddr(const int16_t* p_columns, int16_t* p_trace, int count, const URect& region)
{
    m_pCalculator->GetMeanPwVelPosi(m_imgId, p_columns, p_trace, count, region, m_bTrace, GetTraceMode());
}

void UPWAutoDataReader::GetValidPwCyclePosInfo(int16_t first_x, int16_t last_x, int* p_start, int* p_end, int count)
{
    m_pCalculator->GetValidPwCyclePosInfo(m_imgId, first_x, last_x, p_start, p_end, count);
}

void UPWAutoDataReader::GetDImgVelAndTimeInfo(int& base_line, float& velocity_scale, float& time_scale)
{
    m_pCalculator->GetDImgVelAndTimeInfo(m_imgId, base_line, velocity_scale, time_scale);
}

bool UPWAutoDataReader::IsPWScopeZero()
{
    // Asks the shared parameter manager, not the reader's own scope that GetTraceMode uses, so the
    // two can differ.
    return UMeasParamMng::GetInstance()->GetPWScope() == 0;
}
