#include "URulerCross.h"

#include "UAreaCrossDrawer.h"
#include "UDistCrossDrawer.h"
#include "URulerLineBase.h"
#include "URulerPointLocate.h"

#include <cstdint>

URulerCross::URulerCross(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    if (static_cast<int32_t>(info.m_eRulerType) == 16)
        m_pCrossDrawer = new UAreaCrossDrawer(this);
    else
        m_pCrossDrawer = new UDistCrossDrawer(this);
    AttachObserver(m_pCrossDrawer, 1);
    m_pCrossDrawer->SetPenStyle(static_cast<LINE_TYPE>(2));
    m_pCrossDrawer->SetStarkSize(PresetCursorSize());
    ApplyCursorShapeMng(m_pCrossDrawer, m_info);
    BindDrawer(m_pCrossDrawer);
}

URulerCross::~URulerCross()
{
    m_pCrossDrawer = nullptr;
}

bool URulerCross::IsFinishing()
{
    return !IsFinished() && m_pCrossDrawer != nullptr && m_pCrossDrawer->IsValidState();
}

bool URulerCross::IsInRect(const URect& rect)
{
    return m_pOutliner != nullptr && m_pOutliner->IsInRect(rect);
}

void URulerCross::Shadow(URuler* p_source, UPoint offset)
{
    URulerLineBase::ShadowOn(this, m_pOutliner, p_source, offset);
}

void URulerCross::RealTimeShadow(URuler* p_source, UPoint offset, bool b_show)
{
    URulerLineBase::RealTimeShadowOn(this, m_pOutliner, p_source, offset, b_show);
}

bool URulerCross::IsInCanvas(URuler* p_ruler, const UPoint& point)
{
    return p_ruler != nullptr && p_ruler->GetMeasRegion().PtInRect(point.GetX(), point.GetY());
}

void URulerCross::PlaceByPointLocate(URuler* p_ruler, URulerCmd* p_cmd)
{
    const auto* p_locate = dynamic_cast<URulerPointLocate*>(p_cmd);
    if (p_ruler == nullptr || p_locate == nullptr)
        return;
    const UPoint point = p_locate->GetPoint();
    if (!IsInCanvas(p_ruler, point))
        return;
    p_ruler->SimulateOnMouseLBDown(point);
    p_ruler->SetCursorPos(point.GetX() + s_nLocateOffset, point.GetY() + s_nLocateOffset);
}

void URulerCross::ParseCommand(URulerCmd* p_cmd)
{
    PlaceByPointLocate(this, p_cmd);
}
