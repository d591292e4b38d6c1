#include "UBMeasView.h"

#include "UException.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UChildMessage.h"
#include "UObject.h"
#include "URulerInfo.h"

#include <cmath>
#include <cstdint>

namespace
{
template <typename T> T* Out(long long n_param)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_param));
}
} // namespace

UBMeasView::UBMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h, const UGUID& img)
    : UMeasView(p_parent, n_id, x, y, w, h, img)
{
}

void UBMeasView::SetConcernedParam(const UGUID& img)
{
    if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        m_fDistanceScale = p_img->GetBImgDistanceScale(img);
}

void UBMeasView::SetHRevFlag(bool b_rev)
{
    if (b_rev == m_bHRev)
        return;
    m_bHRev = b_rev;
    RemoveCurRuler();
    DoRulerFollow();
}

void UBMeasView::SetVRevFlag(bool b_rev)
{
    if (b_rev == m_bVRev)
        return;
    m_bVRev = b_rev;
    RemoveCurRuler();
    DoRulerFollow();
}

void UBMeasView::SetHOffset(int n_offset)
{
    if (n_offset == m_nHOffset)
        return;
    m_nHOffset = n_offset;
    DoRulerFollow();
}

void UBMeasView::SetVOffset(int n_offset)
{
    if (n_offset == m_nVOffset)
        return;
    m_nVOffset = n_offset;
    DoRulerFollow();
}

void UBMeasView::SetDistanceScale(float f_scale)
{
    if (std::fabs(f_scale - m_fDistanceScale) <= s_fScaleTolerance)
        return;
    m_fDistanceScale = f_scale;
    DoRulerFollow();
}

void UBMeasView::SetRotation(int n_rotation)
{
    if (n_rotation == m_nRotation)
        return;
    m_nRotation = n_rotation;
    RemoveCurRuler();
    DoRulerFollow();
}

void UBMeasView::OnVolumeImgParamChanged()
{
    RemoveAllRulers();
}

void UBMeasView::SetColorVelScope(float f_low, float f_high)
{
    ZUF_ASSERT(MEAS_VIEW_C == m_eViewType);
    m_fColorVelLow = f_low;
    m_fColorVelHigh = f_high;
}

void UBMeasView::PreprocessRulerInfo(URulerInfo& info)
{
    // The placeholder distance and parallel rulers become the 2-D ones.
    if (info.m_eRulerType == static_cast<RULER_TYPE>(38))
        info.m_eRulerType = static_cast<RULER_TYPE>(1);
    else if (info.m_eRulerType == static_cast<RULER_TYPE>(42))
        info.m_eRulerType = static_cast<RULER_TYPE>(12);
}

bool UBMeasView::OnChildRequest(UChildMessage* c_msg)
{
    switch (c_msg->Message)
    {
    case 27057:
        // Rulers compute in millimetres per pixel.
        if (float* p_scale = Out<float>(c_msg->LParam))
            *p_scale = m_fDistanceScale * 10.0f;
        c_msg->Result = 0;
        return true;
    case 27062:
        ZUF_ASSERT(MEAS_VIEW_C == m_eViewType);
        ZUF_ASSERT(c_msg->LParam);
        if (float* p_range = Out<float>(c_msg->LParam))
        {
            p_range[0] = m_fColorVelLow;
            p_range[1] = m_fColorVelHigh;
        }
        return true;
    case 27065:
        c_msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(&m_aGrayTable[0][0][0]));
        return true;
    case 27068: {
        float* p_depth = Out<float>(c_msg->LParam);
        ZUF_ASSERT(p_depth);
        if (p_depth != nullptr)
            *p_depth = m_fDepth;
        return true;
    }
    case 27074:
        c_msg->Result = m_nRotation;
        return true;
    case 27077:
        c_msg->Result = static_cast<long long>(reinterpret_cast<intptr_t>(&m_imgId));
        if (c_msg->WParam != 0 && m_bMerge)
        {
            if (const UGUID** pp_second = Out<const UGUID*>(c_msg->LParam))
                *pp_second = &m_secondImgId;
        }
        return true;
    case 27086: {
        ZUF_ASSERT(c_msg->LParam);
        if (URect* p_area = Out<URect>(c_msg->LParam))
        {
            // Where the colour velocity profile is drawn.
            const URect bound = GetBoundRect();
            *p_area = URect(bound.Right() - 150, bound.Top() + 2, bound.Right() - 40, bound.Top() + 90);
        }
        return true;
    }
    default:
        return UMeasView::OnChildRequest(c_msg);
    }
}
