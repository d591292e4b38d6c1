#include "URulerLVSimpsonSpline.h"

#include "UDrawerSegment.h"
#include "UException.h"
#include "UPointExport.h"
#include "URulerCanvas.h"
#include "URulerInfo.h"
#include "URulerUIProxy.h"
#include "USplineDrawer.h"

#include <algorithm>
#include <cmath>

URulerLVSimpsonSpline::URulerLVSimpsonSpline(UObject* p_parent, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerLV(p_parent, info, p_port)
{
    const int n_points = std::max(info.m_nTraceCtrlPointLimit, s_nLeastCtrlPoints);
    auto* p_canvas = GetUIProxy() != nullptr ? dynamic_cast<UPointExport*>(GetUIProxy()->GetCanvas()) : nullptr;
    m_pDrawerSpline = new USplineDrawer(this, p_canvas, false, n_points);
    AttachObserver(m_pDrawerSpline, 0);
    m_pDrawerSpline->SetPenStyle(static_cast<LINE_TYPE>(0));
    m_pDrawerSpline->SetStarkSize(PresetCursorSize());
    ApplyCursorShapeMng(m_pDrawerSpline, m_info);
    BindDrawers(m_pDrawerSpline, m_pSegmentDrawer, nullptr, nullptr);
}

URulerLVSimpsonSpline::~URulerLVSimpsonSpline()
{
    m_pDrawerSpline = nullptr;
}

bool URulerLVSimpsonSpline::IsInRect(const URect& rect)
{
    return m_pDrawerSpline == nullptr || m_pDrawerSpline->IsInRect(rect);
}

int URulerLVSimpsonSpline::GetContour(UPoint*& p_points)
{
    p_points = nullptr;
    if (m_pDrawerSpline == nullptr)
    {
        UException::Assert("m_pDrawerSpline", "", __FILE__, __LINE__);
        return 0;
    }
    const std::unique_ptr<USpline> curve = m_pDrawerSpline->MakeCurve();
    if (curve == nullptr || curve->GetCurveX().empty())
        return 0;
    const std::vector<double>& xs = curve->GetCurveX();
    const std::vector<double>& ys = curve->GetCurveY();
    const size_t n_count = std::min(xs.size(), ys.size());
    p_points = new UPoint[n_count];
    for (size_t i = 0; i < n_count; ++i)
        p_points[i] = UPoint(static_cast<int16_t>(std::lround(xs[i])), static_cast<int16_t>(std::lround(ys[i])));
    return static_cast<int>(n_count);
}
