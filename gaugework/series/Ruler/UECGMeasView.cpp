/*
 * Gives an ECG trace's rulers its time scale and upper edge, and drops them when that scale
 * changes. OnChildRequest answers those two requests itself and leaves the rest to UMeasView.
 */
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
        return AnswerOut(c_msg, m_fTimeScale);
    // The edge is converted to a 32-bit integer, whereas 27058 hands out a float.
    case 27083:
        return AnswerOut(c_msg, static_cast<int32_t>(GetBoundRect().Top()));
    default:
        return UMeasView::OnChildRequest(c_msg);
    }
}
