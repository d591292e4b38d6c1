#include "UTVIMeasView.h"

#include "UChildMessage.h"
#include "UException.h"

#include <cstdint>

namespace
{
template <typename T> T* Out(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}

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
    switch (c_msg->Message)
    {
    case 27058:
        if (float* p_scale = Out<float>(c_msg->LParam))
            *p_scale = m_fTimeScale;
        c_msg->Result = 0;
        return true;
    case 27059:
        if (float* p_scale = Out<float>(c_msg->LParam))
            *p_scale = m_fVelocityScale;
        c_msg->Result = 0;
        return true;
    case 27060:
        if (int32_t* p_pos = Out<int32_t>(c_msg->LParam))
            *p_pos = m_nBaseLinePos;
        return true;
    case 27062:
        ZUF_ASSERT(c_msg->LParam);
        if (float* p_range = Out<float>(c_msg->LParam))
        {
            p_range[0] = m_fLowSpeed;
            p_range[1] = m_fHighSpeed;
        }
        return true;
    case 27070:
        c_msg->Result = 0;
        return true;
    case 27075:
        c_msg->Result = kPWType;
        return true;
    default:
        return UMeasView::OnChildRequest(c_msg);
    }
}
