#include "UECGMeasView.h"

#include "UChildMessage.h"
#include "URulerInfo.h"

#include <cstdint>

UECGMeasView::UECGMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h,
                           const UGUID& img)
    : UMeasView(p_parent, n_id, x, y, w, h, img)
{
}

bool UECGMeasView::IsRulerAllVisible(int /*n_ruler_id*/)
{
    return true;
}

void UECGMeasView::ChangeTimeScale(float f_scale)
{
    ChangeParam(m_fTimeScale, f_scale);
}

void UECGMeasView::PreprocessRulerInfo(URulerInfo& info)
{
    MapTimeMotionRulerType(info);
}

void UECGMeasView::OnCineTimeChanged(const UGUID& img)
{
    ShowRulersInDisplayedTime(img, false);
}

bool UECGMeasView::OnChildRequest(UChildMessage* c_msg)
{
    switch (c_msg->Message)
    {
    case 27058:
        if (float* p_scale = OutParam<float>(c_msg->LParam))
            *p_scale = m_fTimeScale;
        c_msg->Result = 0;
        return true;
    case 27083:
        if (int32_t* p_top = OutParam<int32_t>(c_msg->LParam))
            *p_top = GetBoundRect().Top();
        c_msg->Result = 0;
        return true;
    default:
        return UMeasView::OnChildRequest(c_msg);
    }
}
