/*
 * Supplies the scales of a tissue spectrum to the rulers drawn over it. The Change methods pass a
 * new value to ChangeParam, which removes the rulers when the value differs, and OnChildRequest
 * answers scale questions from the stored fields.
 */
#include "UTVIMeasView.h"

#include "UChildMessage.h"
#include "UException.h"

#include <cstdint>

namespace
{
// Tissue spectra are always pulsed.
constexpr int kPWType = 4;
} // namespace

UTVIMeasView::UTVIMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h,
                           const UGUID& img)
    : UMeasView(p_parent, n_id, x, y, w, h, img)
{
}

bool UTVIMeasView::IsRulerAllVisible(int /*n_ruler_id*/)
{
    return true;
}

void UTVIMeasView::ChangeVelocityScale(float f_scale)
{
    ChangeParam(m_fVelocityScale, f_scale);
}

void UTVIMeasView::ChangeTimeScale(float f_scale)
{
    ChangeParam(m_fTimeScale, f_scale);
}

void UTVIMeasView::ChangeBaseLinePos(int n_pos)
{
    ChangeParam(m_nBaseLinePos, n_pos);
}

void UTVIMeasView::OnCineTimeChanged(const UGUID& img)
{
    ShowRulersInDisplayedTime(img, true);
}

bool UTVIMeasView::OnChildRequest(UChildMessage* c_msg)
{
    // The initialiser follows the field order of USpectrumScales, time scale before velocity
    // scale; the 0 is the calibration angle.
    const USpectrumScales scales{m_fTimeScale, m_fVelocityScale, m_nBaseLinePos, m_fLowSpeed, m_fHighSpeed, 0, kPWType};
    // The base view sees the message only when it asks for none of these scales.
    return AnswerSpectrumRequest(c_msg, scales) || UMeasView::OnChildRequest(c_msg);
}
