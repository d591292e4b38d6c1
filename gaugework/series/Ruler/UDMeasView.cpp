/*
 * Keeps a spectrum view's scales and answers its rulers with them. The Change methods hand a
 * stored field and its new value to ChangeParam. OnChildRequest tries AnswerSpectrumRequest first
 * and passes what it does not take to UMeasView.
 */
#include "UDMeasView.h"

#include "UChildMessage.h"
#include "UException.h"
#include "URulerInfo.h"

#include <cstdint>

UDMeasView::UDMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h, const UGUID& img)
    : UMeasView(p_parent, n_id, x, y, w, h, img)
{
}

bool UDMeasView::IsRulerAllVisible(int /*n_ruler_id*/)
{
    return true;
}

void UDMeasView::ChangeVelocityScale(float f_scale)
{
    ChangeParam(m_fVelocityScale, f_scale);
}

void UDMeasView::ChangeTimeScale(float f_scale)
{
    ChangeParam(m_fTimeScale, f_scale);
}

void UDMeasView::ChangeBaseLinePos(int n_pos)
{
    ChangeParam(m_nBaseLinePos, n_pos);
}

void UDMeasView::ChangeCalibrateAngle(int n_angle)
{
    ChangeParam(m_nCalibrateAngle, n_angle);
}

void UDMeasView::PreprocessRulerInfo(URulerInfo& info)
{
    // A live spectrum has no stored cycles to trace automatically.
    if (info.m_eRulerType == static_cast<RULER_TYPE>(34) && IsRealView() && IsImgActive())
        info.m_eRulerType = static_cast<RULER_TYPE>(32);
}

void UDMeasView::OnCineTimeChanged(const UGUID& img)
{
    ShowRulersInDisplayedTime(img, true);
}

bool UDMeasView::OnChildRequest(UChildMessage* c_msg)
{
    // The record is built afresh for each request, so answers carry the current values; its fields
    // go by position, time scale before velocity scale.
    const USpectrumScales scales{m_fTimeScale, m_fVelocityScale, m_nBaseLinePos, m_fLowSpeed, m_fHighSpeed, m_nCalibrateAngle, m_nPWCWType};
    return AnswerSpectrumRequest(c_msg, scales) || UMeasView::OnChildRequest(c_msg);
}
