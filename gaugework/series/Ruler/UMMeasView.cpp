/*
 * Answers an M view's rulers with its scales, start depth and top edge, and turns a point into a
 * depth. The Change methods go through ChangeParam, while SetConcernedParam only reads the scale
 * anew.
 */
#include "UMMeasView.h"

#include "UChildMessage.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "URulerInfo.h"

#include <cstdint>

UMMeasView::UMMeasView(UObject* p_parent, int n_id, int16_t x, int16_t y, int16_t w, int16_t h, const UGUID& img)
    : UMeasView(p_parent, n_id, x, y, w, h, img)
{
}

bool UMMeasView::IsRulerAllVisible(int /*n_ruler_id*/)
{
    return true;
}

void UMMeasView::SetConcernedParam(const UGUID& img)
{
    // Stored directly, so the rulers stay; without an image interface the old scale remains.
    if (UMeasImgInterface* p_img = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        m_fDistanceScale = p_img->GetMImgDistanceScale(img);
}

void UMMeasView::ChangeDistanceScale(float f_scale)
{
    ChangeParam(m_fDistanceScale, f_scale);
}

void UMMeasView::ChangeTimeScale(float f_scale)
{
    ChangeParam(m_fTimeScale, f_scale);
}

void UMMeasView::ChangeStartDepth(float f_depth)
{
    ChangeParam(m_fStartDepth, f_depth);
}

void UMMeasView::PreprocessRulerInfo(URulerInfo& info)
{
    // The placeholder distance and parallel rulers become the M ones.
    MapTimeMotionRulerType(info);
}

void UMMeasView::OnCineTimeChanged(const UGUID& img)
{
    ShowRulersInDisplayedTime(img, false);
}

bool UMMeasView::OnChildRequest(UChildMessage* c_msg)
{
    switch (c_msg->Message)
    {
    case 27057:
        // Millimetres per pixel.
        return AnswerOut(c_msg, m_fDistanceScale * 10.0f);
    case 27058:
        return AnswerOut(c_msg, m_fTimeScale);
    case 27071: {
        // The depth of a point, in millimetres below the probe.
        const auto* p_point = OutParam<UPoint>(c_msg->LParam);
        // A missing point still counts as answered, so the request does not go on to UMeasView.
        if (p_point == nullptr)
        {
            c_msg->Result = 0;
            return true;
        }
        // At 0.02 cm per pixel a point 100 pixels below the top gives 100 * 0.02 * 10 = 20 mm; the
        // start depth is added unconverted, so it has to be in millimetres.
        const float f_depth =
            static_cast<float>(p_point->GetY() - GetBoundRect().Top()) * m_fDistanceScale * 10.0f + m_fStartDepth;
        c_msg->Result = FloatBits(f_depth);
        return true;
    }
    case 27082:
        return AnswerOut(c_msg, m_fStartDepth);
    case 27083:
        return AnswerOut(c_msg, static_cast<int32_t>(GetBoundRect().Top()));
    default:
        return UMeasView::OnChildRequest(c_msg);
    }
}
