#include "URulerAutoLineEdge.h"

#include "UAutoLineEdgeDrawer.h"
#include "ULine.h"
#include "URulerLineEdgeCmd.h"

#include <cstdint>

namespace
{
constexpr int32_t kAutoLineEdgeType = 115;
}

URulerAutoLineEdge::URulerAutoLineEdge(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : URulerLineBase(p_parent, n_id, info, p_port)
{
    m_pLineDrawer = new UAutoLineEdgeDrawer(this);
    AttachObserver(m_pLineDrawer, 0);
    m_pLineDrawer->SetAutoMode(true);
    m_pLineDrawer->m_bLineDisplay = true;
    m_pLineDrawer->SetPenStyle(1, 10, 1);
    ApplyCursorShapeMng(m_pLineDrawer, m_info);
    BindDrawer(m_pLineDrawer);
}

URulerAutoLineEdge::~URulerAutoLineEdge()
{
    m_pLineDrawer = nullptr;
}

bool URulerAutoLineEdge::IsInRect(const URect& rect)
{
    return m_pOutliner != nullptr && m_pOutliner->IsInRect(rect);
}

void URulerAutoLineEdge::ParseCommand(URulerCmd* p_cmd)
{
    const auto* p_edge = dynamic_cast<URulerLineEdgeCmd*>(p_cmd);
    if (p_edge == nullptr || static_cast<int32_t>(GetRulerType()) != kAutoLineEdgeType || m_pLineDrawer == nullptr)
        return;
    const UPoint a = p_edge->GetLine().GetStart();
    const UPoint b = p_edge->GetLine().GetEnd();
    if (!IsInMeasRegion(a.GetX(), a.GetY()) || !IsInMeasRegion(b.GetX(), b.GetY()) || a.EqualTo(b.GetX(), b.GetY()))
        return;
    SetCursorPos(a.GetX(), a.GetY());
    m_pLineDrawer->DrawEdge(p_edge->GetEdgePoints());
    SimulateOnMouseLBDown(a);
    SimulateOnMouseMove(b);
}
