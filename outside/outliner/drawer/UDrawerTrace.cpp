/*
 * Keeps a polyline in m_trace beside the points placed in the base. Cursor points arrive through
 * OnPointSet once the last state is reached, and the ending click adds its own point and, for a
 * closed outline, repeats the first. Shell, Shadow, ReplaceTrace and RestoreTrace rebuild the
 * polyline whole; drawing, shape info and saving read it. Readers must allow for the repeated
 * point, as Shell does by removing it before offsetting.
 */
#include "UDrawerTrace.h"

#include "IOutlinerEventHandler.h"
#include "TraceDrawerShapeInfo.h"
#include "UPersistErose.h"
#include "UTraceShellOffset.h"

#include <cmath>

UDrawerTrace::UDrawerTrace(IOutlinerEventHandler* p_handler, bool b_area)
    : UOutliner(p_handler, 2), m_bArea(b_area), m_trace(64, 64)
{
}

// The pointer leads to the live member, so it shows later changes and must not outlive the drawer.
const UErose* UDrawerTrace::GetEroseData() const
{
    return m_trace.GetPointNum() > 0 ? &m_trace : nullptr;
}

void UDrawerTrace::OnPointSet(int n_state, const UPoint& point)
{
    // Before the first click the cursor only moves; after it every place
    // it goes is part of the trace (a repeat of the last point is not).
    if (n_state < GetLastState() || m_bEnding)
        return;
    m_trace.AddPoint(nullptr, point.GetX(), point.GetY());
}

namespace
{
// Ends the trace as a click at (x, y), already kept on the canvas, does.
void EndTrace(UErose& trace, int x, int y, bool b_closed)
{
    trace.AddPoint(nullptr, int16_t(x), int16_t(y));
    if (b_closed && trace.GetPointNum() > 0)
    {
        // Taken by value because AddPoint writes to the same point store.
        const UPoint first = trace.GetPoints()[0];
        trace.AddPoint(nullptr, first.GetX(), first.GetY());
    }
}
} // namespace

// Runs the click's own ending on a copy, so the result matches what a click at this place would
// give while m_trace stays untouched.
UErose UDrawerTrace::EndedAt(int x, int y) const
{
    UErose ended = m_trace;
    CorrectCursorPos(x, y);
    EndTrace(ended, x, y, m_bClosed);
    return ended;
}

bool UDrawerTrace::OnMouseLBDown(int x, int y)
{
    if (m_bShellOnly)
        return false;
    // Only the click that ends a running trace is handled below; the starting click and clicks on
    // a finished or suspended drawer belong to the base.
    if (IsFinished() || IsSuspended() || GetCurState() != GetLastState())
        return UOutliner::OnMouseLBDown(x, y);
    CorrectCursorPos(x, y);
    EndTrace(m_trace, x, y, m_bClosed);
    // The closed outline is the measured one: its results go out before
    // the finish.
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    // EndTrace has already added the click. With A, B and a click at C the closed trace is A, B,
    // C, A, and without the flag the base's call to OnPointSet could add C again after it.
    m_bEnding = true;
    const bool b_used = UOutliner::OnMouseLBDown(x, y);
    m_bEnding = false;
    return b_used;
}

void UDrawerTrace::OnStepBack(int)
{
    // A step back drops the whole path, not just its last point.
    m_trace.Remove();
}

void UDrawerTrace::ReplaceTrace(const std::vector<UPoint>& points, bool b_close)
{
    m_trace.Remove();
    for (const UPoint& p : points)
        m_trace.AddPoint(nullptr, p.GetX(), p.GetY());
    // A lone point is not closed onto itself; A, B, C becomes A, B, C, A.
    if (b_close && m_bClosed && m_trace.GetPointNum() > 1)
    {
        const UPoint first = m_trace.GetPoints()[0];
        m_trace.AddPoint(nullptr, first.GetX(), first.GetY());
    }
}

void UDrawerTrace::ClearShapeInfo()
{
    UOutliner::ClearShapeInfo();
    m_trace.Remove();
}

void UDrawerTrace::DrawShape(UPointExport* p_canvas) const
{
    if (p_canvas == nullptr || IsErased())
        return;
    // With no path yet there is no start point to anchor or label, so only the marks are drawn.
    if (m_trace.GetPointNum() == 0)
    {
        DrawMarks(p_canvas);
        return;
    }
    // The pen works on a copy, which keeps this const method from altering the stored trace.
    UErose trace = m_trace;
    DrawPenShape(p_canvas, trace);
    const UPoint start = m_trace.GetPoints()[0];
    if (!m_bShellOnly)
        DrawAnchorMark(p_canvas, start);
    DrawMarks(p_canvas);
    DrawLabel(p_canvas, start);
}

DrawerShapeInfo* UDrawerTrace::GetDrawerShapeInfo() const
{
    auto* p_info = new TraceDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    if (m_trace.GetPointNum() > 0)
        p_info->m_pTrace = new UErose(m_trace);
    return p_info;
}

void UDrawerTrace::Shell(const UDrawerTrace* p_main, float f_pixels)
{
    // The drawer cannot be its own source, since its trace is emptied and refilled from the
    // result.
    if (p_main == nullptr || p_main == this)
        return;
    m_fShellPixels = f_pixels;
    trace_shell::Points16 outline;
    for (int32_t i = 0; i < p_main->m_trace.GetPointNum(); ++i)
    {
        const UPoint& p = p_main->m_trace.GetPoints()[i];
        outline.emplace_back(p.GetX(), p.GetY());
    }
    // A closed trace ends on its first point; the offset takes the outline.
    if (outline.size() > 1 && outline.front() == outline.back())
        outline.pop_back();
    trace_shell::Points16 shell;
    // Fewer than three points enclose nothing and leave the shell empty. A distance of practically
    // zero takes the outline over unchanged instead of offsetting it.
    if (outline.size() >= 3)
        shell = std::fabs(f_pixels) > 1e-6F ? trace_shell::Offset(outline, double(f_pixels)) : outline;
    m_trace.Remove();
    for (const auto& [x, y] : shell)
        m_trace.AddPoint(nullptr, x, y);
    // The shell is closed even if the main trace was open.
    if (!shell.empty())
        m_trace.AddPoint(nullptr, shell.front().first, shell.front().second);
    // A shell receives no clicks, so its state is advanced and finished directly.
    SetToLastState();
    MarkFinished();
    NotifyObservers();
}

void UDrawerTrace::Shadow(const UOutliner* p_source, const UPoint& offset)
{
    UOutliner::Shadow(p_source, offset);
    const auto* p_trace = dynamic_cast<const UDrawerTrace*>(p_source);
    // For the drawer itself as source, the Remove below would wipe the points about to be copied.
    if (p_trace == nullptr || p_trace == this)
        return;
    // The polyline goes along, moved.
    m_trace.Remove();
    for (int32_t i = 0; i < p_trace->m_trace.GetPointNum(); ++i)
    {
        const UPoint& p = p_trace->m_trace.GetPoints()[i];
        m_trace.AddPoint(nullptr, int16_t(p.GetX() + offset.GetX()), int16_t(p.GetY() + offset.GetY()));
    }
    NotifyObservers();
}

UShapePersistObject* UDrawerTrace::NewPersistObject() const
{
    return new UPersistErose(10000, 500);
}

bool UDrawerTrace::SaveTrace(UShapePersistObject*& p_shape, const PointRuns& extra) const
{
    // The trace is always run 0 and extra runs follow in the given order; RestoreTrace and derived
    // loaders rely on these positions.
    PointRuns runs{std::vector<UPoint>(m_trace.GetPoints(), m_trace.GetPoints() + m_trace.GetPointNum())};
    runs.insert(runs.end(), extra.begin(), extra.end());
    // The record comes from the virtual NewPersistObject, so derived traces store their own type
    // through this same path.
    return StoreShape(p_shape, [this] { return NewPersistObject(); }, runs, {});
}

bool UDrawerTrace::Save(UShapePersistObject*& p_shape) const
{
    return SaveTrace(p_shape, {});
}

void UDrawerTrace::RestoreTrace(const StoredShape& stored)
{
    // The base is restored first and the trace emptied afterwards, so it ends up with run 0 alone.
    // Callers must have read at least one run.
    RestoreStoredShape(stored);
    m_trace.Remove();
    for (const UPoint& p : stored.runs.front())
        m_trace.AddPoint(nullptr, p.GetX(), p.GetY());
    NotifyObservers();
}

bool UDrawerTrace::Load(const UShapePersistObject* p_shape)
{
    StoredShape stored;
    if (!ReadStoredShape(p_shape, 1, stored))
        return false;
    RestoreTrace(stored);
    return true;
}
