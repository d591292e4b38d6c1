/*
 * Turns a cross-edge command into prepared points for the drawer, then replays a click and a move
 * so that the ruler advances as if the user had placed them.
 */
#include "URulerAutoCrossEdge.h"

#include "UAutoCrossEdgeDrawer.h"
#include "ULine.h"
#include "URulerCrossEdgeCmd.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kAutoCrossEdgeType = 114;
}

URulerAutoCrossEdge::URulerAutoCrossEdge(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    m_pCrossDrawer = new UAutoCrossEdgeDrawer(this);
    AttachObserver(m_pCrossDrawer, 0);
    m_pCrossDrawer->SetAutoMode(true);
    m_pCrossDrawer->SetPenStyle(LINE_TYPE(2));
    ApplyCursorShapeMng(m_pCrossDrawer, m_info);
    BindDrawer(m_pCrossDrawer);
}

URulerAutoCrossEdge::~URulerAutoCrossEdge()
{
    m_pCrossDrawer = nullptr;
}

void URulerAutoCrossEdge::ParseCommand(URulerCmd* p_cmd)
{
    auto* p_edge = dynamic_cast<URulerCrossEdgeCmd*>(p_cmd);
    if (p_edge == nullptr || static_cast<int32_t>(GetRulerType()) != kAutoCrossEdgeType || m_pCrossDrawer == nullptr)
        return;
    ULine first = p_edge->GetFirstLine();
    const ULine& second = p_edge->GetSecondLine();
    const UPoint cross = first.GetCrossPoint(second);
    // Written as a negated comparison so that a NaN length is rejected along with zero.
    if (!IsInMeasRegion(cross.GetX(), cross.GetY()) || !(second.Length() > 0.0F))
        return;
    UPoint upper = second.GetStart();
    UPoint lower = second.GetEnd();
    // Smaller y counts as upper: a line from (40, 90) to (40, 30) is swapped to start at (40, 30).
    if (lower.GetY() < upper.GetY())
        std::swap(upper, lower);
    const std::vector<UPoint> points{upper, lower, first.GetStart(), first.GetEnd()};
    SetCursorPos(upper.GetX(), upper.GetY());
    // The points must be in the drawer before the simulated click, which consumes them.
    m_pCrossDrawer->Initialize(points, p_edge->GetEdgePoints());
    // The prepared click takes the drawer's points, not this position.
    SimulateOnMouseLBDown(0, 0);
    // Matches the last prepared point, so the cursor rests on that end.
    SimulateOnMouseMove(first.GetEnd());
}

void URulerAutoCrossEdge::ResetCursorStrategy()
{
    if (m_pCrossDrawer != nullptr)
        m_pCrossDrawer->CreateDefaultCursorStrategy(true);
}
