#include "URulerCPP.h"

#include "UCPPEllipseDrawer.h"
#include "UCPPRectangleDrawer.h"

#include "UDrawerTrace.h"
#include "UEllipseDrawer.h"
#include "UException.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "URectangleDrawer.h"
#include "URulerEllipseLocate.h"
#include "URulerInfo.h"
#include "URulerLineLocate.h"
#include "URulerTraceCmd.h"

#include <vector>

namespace
{
constexpr int32_t kTraceType = 153;
constexpr int32_t kRectangleType = 154;
constexpr int32_t kEllipseType = 158;
} // namespace

URulerCPP::URulerCPP(UObject* p_parent, int n_id, const URulerInfo& info, URulerUIProxy* p_port)
    : USingleOutlinerRuler(p_parent, n_id, info, p_port)
{
    if (m_info.m_pOwner == nullptr)
        UException::Assert("p_ruler_controller", "", __FILE__, __LINE__);
    int16_t n_width = 0;
    int16_t n_height = 0;
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    if (p_preset != nullptr && m_info.m_pOwner != nullptr)
        p_preset->GetCPPROISize(GetMeasOpId(), n_width, n_height);
    m_bFreeSize = n_width <= 0 || n_height <= 0;
    const int32_t n_cursor = p_preset != nullptr ? p_preset->GetCursorSize() : 0;
    const bool b_axis_lines = p_preset != nullptr && p_preset->IsEllipseCursorDisplay();

    switch (static_cast<int32_t>(m_info.m_eRulerType))
    {
    case kEllipseType:
        if (m_bFreeSize)
        {
            auto* p_drawer = new UEllipseDrawer(this);
            p_drawer->SetIsSaveLine(b_axis_lines);
            m_pDrawer = p_drawer;
        }
        else
        {
            // Only positioned: a region of the preset's size.
            auto* p_drawer = new UCPPEllipseDrawer(this, b_axis_lines);
            p_drawer->SetShapeSize(n_width, n_height);
            m_pDrawer = p_drawer;
        }
        m_pDrawer->SetPenStyle(LINE_TYPE(0));
        m_pDrawer->SetStarkSize(n_cursor);
        break;
    case kRectangleType:
        if (m_bFreeSize)
        {
            m_pDrawer = new URectangleDrawer(this);
        }
        else
        {
            auto* p_drawer = new UCPPRectangleDrawer(this, false);
            p_drawer->SetShapeSize(n_width, n_height);
            m_pDrawer = p_drawer;
        }
        m_pDrawer->SetPenStyle(LINE_TYPE(2));
        m_pDrawer->SetPenStyle(1, 1, 1);
        break;
    case kTraceType:
    {
        if (!m_bFreeSize)
        {
            // A free-hand region has no size to keep.
            UException::Assert("false", "", __FILE__, __LINE__);
            return;
        }
        // Every place the cursor goes is the outline: it is not put aside
        // after any click, the first one included.
        m_bDefaultAutoReposit = false;
        SetAutoReposit(false);
        auto* p_drawer = new UDrawerTrace(this, true);
        p_drawer->SetClosedContour(true);
        p_drawer->SetPenStyle(LINE_TYPE(0));
        p_drawer->SetStarkSize(n_cursor);
        m_pDrawer = p_drawer;
        break;
    }
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    AttachObserver(m_pDrawer, 1);
    ApplyCursorShapeMng(m_pDrawer, m_info);
    BindDrawer(m_pDrawer);
}

URulerCPP::~URulerCPP()
{
    m_pDrawer = nullptr;
}

bool URulerCPP::IsFinishing()
{
    return m_bFinishing;
}

void URulerCPP::CalculateResult()
{
    // A command runs many simulated steps: it calculates once, at its end.
    if (m_bInCommand)
        return;
    USingleOutlinerRuler::CalculateResult();
}

bool URulerCPP::TempNeedUpdated()
{
    return true;
}

void URulerCPP::HandleFirstPointMove(UPoint) {}

void URulerCPP::OnOutlinerFinished(UOutliner* p_drawer)
{
    StoreRegionPoints();
    USingleOutlinerRuler::OnOutlinerFinished(p_drawer);
}

void URulerCPP::StoreRegionPoints()
{
    std::vector<UPoint> points;
    switch (static_cast<int32_t>(m_info.m_eRulerType))
    {
    case kTraceType:
    {
        const auto* p_drawer = dynamic_cast<const UDrawerTrace*>(m_pDrawer);
        const UErose* p_trace = p_drawer != nullptr ? p_drawer->GetEroseData() : nullptr;
        if (p_trace == nullptr)
            return;
        // The last point closes the outline on the first.
        points.assign(p_trace->GetPoints(), p_trace->GetPoints() + (p_trace->GetPointNum() - 1));
        break;
    }
    case kRectangleType:
    {
        ULine diagonal;
        const auto* p_free = dynamic_cast<const URectangleDrawer*>(m_pDrawer);
        const auto* p_fixed = dynamic_cast<const UCPPRectangleDrawer*>(m_pDrawer);
        const bool b_free = p_free != nullptr && p_free->GetLine(diagonal);
        if (!b_free && !(p_fixed != nullptr && p_fixed->GetLine(diagonal)))
            return;
        const int16_t x1 = diagonal.GetStart().GetX();
        const int16_t y1 = diagonal.GetStart().GetY();
        const int16_t x2 = diagonal.GetEnd().GetX();
        const int16_t y2 = diagonal.GetEnd().GetY();
        const auto xm = int16_t((x2 - x1) / 2 + x1);
        const auto ym = int16_t((y2 - y1) / 2 + y1);
        // Left, right, top and bottom middle.
        points = {UPoint(x1, ym), UPoint(x2, ym), UPoint(xm, y1), UPoint(xm, y2)};
        break;
    }
    case kEllipseType:
    {
        UEllipse ellipse;
        const auto* p_free = dynamic_cast<const UEllipseDrawerBase*>(m_pDrawer);
        const auto* p_fixed = dynamic_cast<const UCPPEllipseDrawer*>(m_pDrawer);
        const bool b_free = p_free != nullptr && p_free->GetEllipse(ellipse);
        if (!b_free && !(p_fixed != nullptr && p_fixed->GetEllipse(ellipse)))
            return;
        const ULine a = ellipse.GetA();
        const ULine b = ellipse.GetB();
        points = {a.GetStart(), a.GetEnd(), b.GetStart(), b.GetEnd()};
        break;
    }
    default:
        return;
    }
    UMeasParamMng::GetInstance()->SetLastCPPOpPoints(points);
}

bool URulerCPP::PlaceEllipse(URulerCmd* p_cmd, UPoint& final_point, bool& b_stop)
{
    const auto* p_locate = dynamic_cast<const URulerEllipseLocate*>(p_cmd);
    if (p_locate == nullptr)
        return false;
    ULine first = p_locate->GetFirstLine();
    ULine second = p_locate->GetSecondLine();
    if (!IsInMeasRegion(second.GetStart().GetX(), second.GetStart().GetY()) ||
        !IsInMeasRegion(second.GetEnd().GetX(), second.GetEnd().GetY()))
        std::swap(first, second);
    const UPoint cross = first.GetCrossPoint(second);
    if (first == second)
    {
        // One line twice: the cursor goes there, nothing is drawn.
        SetCursorPos(cross.GetX(), cross.GetY());
        m_bInCommand = false;
        OnShapeUpdated(m_pDrawer);
        m_bStarted = false;
        b_stop = true;
        return false;
    }
    if (!IsInMeasRegion(cross.GetX(), cross.GetY()) || !(second.Length() > 0.0F))
        return false;
    if (auto* p_fixed = dynamic_cast<UCPPEllipseDrawer*>(m_pDrawer))
    {
        p_fixed->InitShapeSize(first, second);
        p_fixed->Set(cross.GetX(), cross.GetY());
        SetCursorPos(cross.GetX(), cross.GetY());
        final_point = cross;
        return true;
    }
    SetCursorPos(first.GetStart().GetX(), first.GetStart().GetY());
    SimulateOnMouseLBDown(first.GetStart());
    SimulateOnMouseMove(first.GetEnd());
    SimulateOnMouseLBDown(first.GetEnd());
    SimulateOnMouseMove(second.GetStart());
    final_point = second.GetStart();
    return true;
}

bool URulerCPP::PlaceRectangle(URulerCmd* p_cmd, UPoint& final_point)
{
    const auto* p_locate = dynamic_cast<const URulerLineLocate*>(p_cmd);
    if (p_locate == nullptr)
        return false;
    const UPoint start = p_locate->GetFirstPoint();
    const UPoint end = p_locate->GetSecondPoint();
    if (!IsInMeasRegion(start.GetX(), start.GetY()))
        return false;
    if (auto* p_fixed = dynamic_cast<UCPPRectangleDrawer*>(m_pDrawer))
    {
        const ULine diagonal(start, end);
        p_fixed->InitShapeSize(diagonal, ULine());
        const UPoint centre = diagonal.GetMidpoint();
        SetCursorPos(centre.GetX(), centre.GetY());
        final_point = centre;
        return true;
    }
    SetCursorPos(start.GetX(), start.GetY());
    if (start == end)
        return false;
    SimulateOnMouseLBDown(start);
    SimulateOnMouseMove(end);
    final_point = end;
    return true;
}

bool URulerCPP::PlaceTrace(URulerCmd* p_cmd, UPoint& final_point)
{
    const auto* p_trace = dynamic_cast<const URulerTraceCmd*>(p_cmd);
    if (p_trace == nullptr)
        return false;
    if (p_trace->m_vPoints.empty())
    {
        UException::Assert("!p_trace_cmd->m_vPoints.empty()", "", __FILE__, __LINE__);
        return false;
    }
    const UPoint& first = p_trace->m_vPoints.front();
    SetCursorPos(first.GetX(), first.GetY());
    SimulateOnMouseLBDown(first);
    for (size_t i = 1; i < p_trace->m_vPoints.size(); ++i)
        SimulateOnMouseMove(p_trace->m_vPoints[i]);
    final_point = p_trace->m_vPoints.back();
    return true;
}

void URulerCPP::ParseCommand(URulerCmd* p_cmd)
{
    if (p_cmd == nullptr)
        return;
    m_bInCommand = true;
    const bool b_copy = m_info.m_bCopy;
    UPoint final_point;
    bool b_placed = false;
    switch (static_cast<int32_t>(m_info.m_eRulerType))
    {
    case kEllipseType:
    {
        bool b_stop = false;
        b_placed = PlaceEllipse(p_cmd, final_point, b_stop);
        if (b_stop)
            return;
        break;
    }
    case kRectangleType:
        b_placed = PlaceRectangle(p_cmd, final_point);
        break;
    case kTraceType:
        b_placed = PlaceTrace(p_cmd, final_point);
        break;
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        break;
    }
    m_bInCommand = false;
    m_bStarted = true;
    OnShapeUpdated(m_pDrawer);
    if (!b_copy)
        return;
    // A copy finishes itself at the command's last point. A command that
    // placed nothing has no such point: a click at the origin could land
    // in another view, so the copy is given up instead.
    if (!b_placed)
    {
        CancelMeasure();
        return;
    }
    SimulateOnMouseMove(final_point);
    SimulateOnMouseLBDown(final_point);
}
