/*
 * Feeds mouse events to an edge tracer and copies its outline into the base's trace after each
 * one, so that drawing and saving read a single polyline. The first click creates the tracer,
 * moves and further clicks extend the outline, and Complete takes the outline and the axes before
 * letting the tracer go. While tracing, a null m_pTracer means free-hand mode, in which moves and
 * clicks fall through to UDrawerTrace.
 */
#include "UDrawerKeenTrace.h"

#include "IOutlinerEventHandler.h"
#include "KeenTraceDrawerShapeInfo.h"
#include "UKeenTraceAlg.h"
#include "UPersistKeenTrace.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"

#include <algorithm>
#include <vector>

UDrawerKeenTrace::UDrawerKeenTrace(IOutlinerEventHandler* p_handler, const UGUID& img, bool b_long_axis,
                                   bool b_short_axis)
    : UDrawerTrace(p_handler, true), m_img(img), m_bLongAxis(b_long_axis), m_bShortAxis(b_short_axis)
{
}

UDrawerKeenTrace::~UDrawerKeenTrace() = default;

bool UDrawerKeenTrace::StartTracer()
{
    // The old tracer goes first, so each failure return below leaves m_pTracer null, which the
    // mouse handlers read as free-hand mode.
    StopTracer();
    UOutlinerInterface* p_host = UOutlinerInterfaceMng::GetInstance()->GetInterface();
    if (p_host == nullptr)
        return false;
    int n_width = 0;
    int n_height = 0;
    const uint8_t* p_pixels = p_host->GetGrayImageData(m_img, n_width, n_height);
    if (p_pixels == nullptr || n_width <= 0 || n_height <= 0)
        return false;
    // The image's first pixel lies on the canvas region's corner.
    const URect& region = GetCanvasRegion();
    const UPoint origin(int16_t(region.IsEmpty() ? 0 : region.Left()), int16_t(region.IsEmpty() ? 0 : region.Top()));
    m_pTracer = std::make_unique<UKeenTraceAlg>(origin, keenTracePodParams(), true);
    // Loading also forgets any outline the shared tracer still held.
    m_pTracer->LoadImageData(p_pixels, n_width, n_height);
    return true;
}

void UDrawerKeenTrace::StopTracer()
{
    m_pTracer.reset();
}

void UDrawerKeenTrace::TakeOutline()
{
    if (m_pTracer == nullptr)
        return;
    std::vector<UPoint> outline;
    // A negative count is held to 0, since cast to size_t it would ask for an enormous
    // reservation.
    outline.reserve(size_t(std::max(m_pTracer->GetPtNum(), 0)));
    for (int i = 0; i < m_pTracer->GetPtNum(); ++i)
    {
        int x = 0;
        int y = 0;
        if (m_pTracer->GetPoint(i, x, y))
            outline.emplace_back(int16_t(x), int16_t(y));
    }
    // While the contour is still open the points are copied as they are; once it has ended,
    // ReplaceTrace may close them onto the first point.
    ReplaceTrace(outline, m_pTracer->IsEndContour());
}

// Callers must hold a tracer. The outline and axes are read from it, so both steps come before
// StopTracer.
void UDrawerKeenTrace::Complete(int x, int y)
{
    TakeOutline();
    m_firstLine = ULine();
    m_secondLine = ULine();
    if (m_bLongAxis)
        m_pTracer->GetLongAxis(m_firstLine);
    if (m_bShortAxis)
        m_pTracer->GetShortAxis(m_secondLine);
    StopTracer();
    // The closed outline is the measured one: its results go out before the
    // finish, as the free trace's do.
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    // The tracer is already gone, so this flag alone makes OnPointSet drop the finishing point.
    // The click goes straight to UOutliner because UDrawerTrace would end the trace a second time.
    m_bCompleting = true;
    UOutliner::OnMouseLBDown(x, y);
    m_bCompleting = false;
}

void UDrawerKeenTrace::OnPointSet(int n_state, const UPoint& point)
{
    // While the tracer draws, the cursor's points are not the outline.
    if (m_pTracer != nullptr || m_bCompleting)
        return;
    UDrawerTrace::OnPointSet(n_state, point);
}

// The tracer and axes belong to the trace the base empties, so they go with it; otherwise
// IsFollowingEdges would still answer true.
void UDrawerKeenTrace::OnStepBack(int n_state)
{
    UDrawerTrace::OnStepBack(n_state);
    StopTracer();
    m_firstLine = ULine();
    m_secondLine = ULine();
}

bool UDrawerKeenTrace::OnMouseMove(int x, int y)
{
    if (!IsTracing() || m_pTracer == nullptr)
        return UDrawerTrace::OnMouseMove(x, y);
    CorrectCursorPos(x, y);
    m_pTracer->OnMouseMoveCalc(x, y);
    if (m_pTracer->IsEndContour())
    {
        // Back near the start: the outline closed itself.
        Complete(x, y);
        return true;
    }
    // The order is harmless to the outline: while the tracer is held, OnPointSet ignores the
    // cursor point that the base's move brings.
    TakeOutline();
    return UDrawerTrace::OnMouseMove(x, y);
}

bool UDrawerKeenTrace::OnMouseLBDown(int x, int y)
{
    if (IsFinished() || IsSuspended())
        return UDrawerTrace::OnMouseLBDown(x, y);
    if (!IsTracing())
    {
        // The first click: the outline starts, on the image's edges when
        // there is an image to follow.
        CorrectCursorPos(x, y);
        m_firstLine = ULine();
        m_secondLine = ULine();
        // The tracer has to exist before the base handles the click, because its presence keeps
        // the clicked point out of the trace; the tracer's own outline is taken afterwards.
        const bool b_edges = StartTracer();
        const bool b_used = UDrawerTrace::OnMouseLBDown(x, y);
        // Tested again because the base's click runs in between, and a step back or a clear during
        // it would drop the tracer.
        if (b_edges && m_pTracer != nullptr)
        {
            m_pTracer->OnLButtonDownCalc(x, y);
            TakeOutline();
            NotifyObservers();
            if (GetEventHandler() != nullptr)
                GetEventHandler()->OnShapeUpdated(this);
        }
        return b_used;
    }
    if (m_pTracer == nullptr)
        return UDrawerTrace::OnMouseLBDown(x, y);
    // A further anchor.
    CorrectCursorPos(x, y);
    m_pTracer->OnLButtonDownCalc(x, y);
    if (m_pTracer->IsEndContour())
    {
        Complete(x, y);
        return true;
    }
    TakeOutline();
    NotifyObservers();
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

bool UDrawerKeenTrace::OnMouseLBDoubleDown(int x, int y)
{
    if (!IsTracing() || m_pTracer == nullptr)
        return false;
    CorrectCursorPos(x, y);
    // The tracer closes the outline from the cursor back to its start.
    m_pTracer->OnRButtonDownCalc(x, y);
    Complete(x, y);
    return true;
}

void UDrawerKeenTrace::Shadow(const UOutliner* p_source, const UPoint& offset)
{
    UDrawerTrace::Shadow(p_source, offset);
    // Only another edge trace has axes to copy; for other sources the base's shadow is all there
    // is.
    const auto* p_keen = dynamic_cast<const UDrawerKeenTrace*>(p_source);
    if (p_keen == nullptr || p_keen == this)
        return;
    m_firstLine = p_keen->m_firstLine;
    m_secondLine = p_keen->m_secondLine;
    // A zero line stands for no axis, so it stays unmoved; shifting it would leave a point at the
    // offset.
    if (!m_firstLine.IsEmpty())
        m_firstLine += offset;
    if (!m_secondLine.IsEmpty())
        m_secondLine += offset;
}

DrawerShapeInfo* UDrawerKeenTrace::GetDrawerShapeInfo() const
{
    auto* p_info = new KeenTraceDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    // The info gets its own copy, so later changes to the drawer's trace do not reach it.
    if (const UErose* p_trace = GetEroseData())
        p_info->m_pTrace = new UErose(*p_trace);
    p_info->m_firstLine = m_firstLine;
    p_info->m_secondLine = m_secondLine;
    return p_info;
}

void UDrawerKeenTrace::ClearShapeInfo()
{
    StopTracer();
    UDrawerTrace::ClearShapeInfo();
    m_firstLine = ULine();
    m_secondLine = ULine();
}

UShapePersistObject* UDrawerKeenTrace::NewPersistObject() const
{
    return new UPersistKeenTrace();
}

bool UDrawerKeenTrace::Save(UShapePersistObject*& p_shape) const
{
    // Both axes are handed over even when they are zero lines, because Load insists on three runs
    // with two points in the second and third.
    return SaveTrace(p_shape, {{m_firstLine.GetStart(), m_firstLine.GetEnd()},
                               {m_secondLine.GetStart(), m_secondLine.GetEnd()}});
}

bool UDrawerKeenTrace::Load(const UShapePersistObject* p_shape)
{
    StoredShape stored;
    if (!ReadStoredShape(p_shape, 3, stored) || stored.runs[1].size() != 2 || stored.runs[2].size() != 2)
        return false;
    StopTracer();
    // The axes are set before RestoreTrace, whose notification lets observers read them together
    // with the outline.
    m_firstLine = ULine(stored.runs[1][0], stored.runs[1][1]);
    m_secondLine = ULine(stored.runs[2][0], stored.runs[2][1]);
    RestoreTrace(stored);
    return true;
}
