/*
 * Translates host mouse events into calls on the shared engine and keeps this object's own copy of
 * the resulting contour. Incoming positions lose m_origin and outgoing ones get it back, so
 * everything stored is in image pixels. A left click lays a seed, and while tracing is open each
 * event then follows the cursor and rebuilds m_output from the settled points plus the live tail.
 * Closing hands m_saved to the engine; the axis getters and EnterEditMode read it afterwards.
 * Parameters and image have to be loaded before the first click.
 */
#include "UKeenTraceAlg.h"

#include "LiveWireEngine.h"
#include "UErose.h"
#include "ULine.h"

#include <algorithm>
#include <cstring>

UKeenTraceAlg::UKeenTraceAlg(UPoint origin, const keenTracePodParams& params, bool rasterAxes) : m_origin(origin)
{
    keenTracePodParams copy = params;
    copy.bRasterAxes = rasterAxes ? 1 : 0;
    InitPodParam(copy);
}

UKeenTraceAlg::UKeenTraceAlg(const UKeenTraceAlg& other)
    : m_origin(other.m_origin), m_searchRadius(other.m_searchRadius), m_lastMouse(other.m_lastMouse),
      m_saved(other.m_saved), m_angleRollback(other.m_angleRollback), m_anchors(other.m_anchors),
      m_minClosePoints(other.m_minClosePoints), m_closeDistance2(other.m_closeDistance2),
      m_endContour(other.m_endContour)
{
    // The points need an array of their own: copying the LiveWirePoints would leave two objects
    // deleting the same one.
    SetOutput(std::vector<Point>(other.m_output.points, other.m_output.points + other.m_output.count));
}

UKeenTraceAlg& UKeenTraceAlg::operator=(const UKeenTraceAlg& other)
{
    if (this == &other)
        return *this;
    m_origin = other.m_origin;
    m_searchRadius = other.m_searchRadius;
    m_lastMouse = other.m_lastMouse;
    m_saved = other.m_saved;
    m_angleRollback = other.m_angleRollback;
    m_anchors = other.m_anchors;
    m_minClosePoints = other.m_minClosePoints;
    m_closeDistance2 = other.m_closeDistance2;
    m_endContour = other.m_endContour;
    SetOutput(std::vector<Point>(other.m_output.points, other.m_output.points + other.m_output.count));
    return *this;
}

UKeenTraceAlg::~UKeenTraceAlg()
{
    Clear();
}

// The two closing limits are kept here because OnMouseEvent tests them itself. The rest goes to
// the shared engine and so applies to other tracer objects too.
void UKeenTraceAlg::InitPodParam(const keenTracePodParams& params)
{
    m_minClosePoints = params.nMinClosePoints;
    m_closeDistance2 = params.fCloseDistance2;
    LiveWireEngine::GetInstance()->SetParams(params);
}

// Unlike construction, this also resets the tracing in progress. Points already held in m_output
// stay until the next event replaces them.
void UKeenTraceAlg::ResetPodParam(const keenTracePodParams& params, bool rasterAxes)
{
    keenTracePodParams copy = params;
    copy.bRasterAxes = rasterAxes ? 1 : 0;
    InitPodParam(copy);
    LiveWireEngine::GetInstance()->ResetTracing(true);
}

void UKeenTraceAlg::LoadImageData(const uint8_t* pixels, int width, int height)
{
    std::vector<uint8_t> smoothed;
    // If smoothing fails, LoadImage is not called and the engine is left as it was.
    if (!LiveWireEngine::SmoothImage(pixels, width, height, smoothed))
        return;
    LiveWireEngine::GetInstance()->LoadImage(smoothed.data(), width, height);
}

// Resetting to a null pointer and a zero count makes a second call harmless, as delete[] accepts
// null.
void UKeenTraceAlg::FreeOutput()
{
    delete[] m_output.points;
    m_output = LiveWirePoints();
}

void UKeenTraceAlg::SetOutput(const std::vector<Point>& points)
{
    FreeOutput();
    if (points.empty())
        return;
    m_output.points = new Point[points.size()];
    std::copy(points.begin(), points.end(), m_output.points);
    m_output.count = static_cast<int32_t>(points.size());
}

// kind is 0 for a move, 1 for the left button and 2 for the right. With the origin at (100, 50), a
// mouse at (130, 70) is traced at (30, 20).
void UKeenTraceAlg::OnMouseEvent(int x, int y, int kind, bool calc)
{
    LiveWireEngine* engine = LiveWireEngine::GetInstance();
    m_lastMouse = Point(x - m_origin.GetX(), y - m_origin.GetY());
    if (kind == 1)
    {
        engine->AddSeed(m_lastMouse);
        SetOutput(engine->m_output);
        m_endContour = false;
    }
    // Read after AddSeed, which can lift g_movesBlocked, so an accepted click is followed at once.
    const bool following = !(engine->m_closed || g_movesBlocked);
    if (following)
    {
        // m_lastMouse goes in by reference: after a roll-back it holds the place on the contour,
        // and the closing test below uses that.
        m_searchRadius = engine->FollowCursor(m_lastMouse, m_angleRollback);
        std::vector<Point> shown(engine->m_output);
        shown.insert(shown.end(), engine->m_liveTail.begin(), engine->m_liveTail.end());
        engine->m_liveTail.clear();
        SetOutput(shown);
        if (calc)
            m_anchors = engine->m_anchors;
    }
    // Large enough that a contour with too few points does not close by distance under the default
    // limit.
    int64_t d2 = 10000000000LL;
    if (m_output.count > m_minClosePoints)
    {
        const int64_t dx = m_output.points[0].x - m_lastMouse.x;
        const int64_t dy = m_output.points[0].y - m_lastMouse.y;
        d2 = dx * dx + dy * dy;
    }
    // With the defaults, more than 20 points and a cursor less than 10 pixels from the first one
    // close the contour; exactly 10 does not, as 100 < 100 is false. The flag keeps later moves
    // from closing it again, while the right button closes regardless.
    if ((static_cast<float>(d2) < m_closeDistance2 && !m_endContour) || kind == 2)
        EndContour();
}

void UKeenTraceAlg::EndContour()
{
    m_searchRadius = 0.0f;
    m_endContour = true;
    SetOutput(LiveWireEngine::GetInstance()->CloseContour(m_lastMouse, m_saved));
}

void UKeenTraceAlg::Clear()
{
    // EndContour fills m_output anew, so freeing has to come second or the destructor would leave
    // that array behind.
    EndContour();
    FreeOutput();
}

// Reopens the saved contour and follows the last mouse position once, so the display is current
// before the next event. Roll-back is off for this step whatever m_angleRollback says.
void UKeenTraceAlg::EnterEditMode()
{
    // The old axes no longer fit a contour being edited; until new ones are stored, the axis
    // getters return false.
    m_saved.longAxis.clear();
    m_saved.shortAxis.clear();
    LiveWireEngine* engine = LiveWireEngine::GetInstance();
    engine->ReopenContour(m_saved, m_closeDistance2, m_lastMouse);
    m_endContour = false;
    if (!(engine->m_closed || g_movesBlocked))
    {
        m_searchRadius = engine->FollowCursor(m_lastMouse, false);
        std::vector<Point> shown(engine->m_output);
        shown.insert(shown.end(), engine->m_liveTail.begin(), engine->m_liveTail.end());
        engine->m_liveTail.clear();
        SetOutput(shown);
    }
}

bool UKeenTraceAlg::GetPoint(int index, int& x, int& y) const
{
    if (index < 0 || index >= m_output.count)
        return false;
    x = m_output.points[index].x + m_origin.GetX();
    y = m_output.points[index].y + m_origin.GetY();
    return true;
}

UPoint UKeenTraceAlg::GetCurrMousePos()
{
    return UPoint(static_cast<int16_t>(m_lastMouse.x + m_origin.GetX()),
                  static_cast<int16_t>(m_lastMouse.y + m_origin.GetY()));
}

void UKeenTraceAlg::GetLastMouseLoc(int& x, int& y) const
{
    x = m_lastMouse.x + m_origin.GetX();
    y = m_lastMouse.y + m_origin.GetY();
}

// An axis that was not found does not have two points; line is then left untouched.
bool UKeenTraceAlg::AxisToLine(const std::vector<Point>& axis, ULine& line) const
{
    if (axis.size() != 2)
        return false;
    line.SetStart(UPoint(static_cast<int16_t>(axis[0].x + m_origin.GetX()),
                         static_cast<int16_t>(axis[0].y + m_origin.GetY())));
    line.SetEnd(UPoint(static_cast<int16_t>(axis[1].x + m_origin.GetX()),
                       static_cast<int16_t>(axis[1].y + m_origin.GetY())));
    return true;
}

bool UKeenTraceAlg::GetLongAxis(ULine& line)
{
    return AxisToLine(m_saved.longAxis, line);
}

bool UKeenTraceAlg::GetShortAxis(ULine& line)
{
    return AxisToLine(m_saved.shortAxis, line);
}

void UKeenTraceAlg::GetErose(UErose* erose, UPointExport* receiver, bool filter) const
{
    if (erose == nullptr)
        return;
    erose->Reset(receiver);
    // Coordinates are narrowed to 16 bits after the origin is added, so the sum has to fit that
    // range.
    for (int32_t i = 0; i < m_output.count; ++i)
        erose->PutPoint(receiver, static_cast<int16_t>(m_output.points[i].x + m_origin.GetX()),
                        static_cast<int16_t>(m_output.points[i].y + m_origin.GetY()), filter);
}

// Like GetErose, but begins at the first anchor and puts start in its place, leaving out the
// points before it. m_anchors is filled only by the Calc event variants; without anchors, or if
// the first is not among the output points, the shape stays as Reset left it.
void UKeenTraceAlg::GetEroseFilterStartPoint(UErose* erose, UPointExport* receiver, bool filter, UPoint& start) const
{
    if (erose == nullptr)
        return;
    erose->Reset(receiver);
    if (m_anchors.empty())
        return;
    int32_t i = 0;
    while (i < m_output.count && m_output.points[i] != m_anchors.front())
        ++i;
    if (i >= m_output.count)
        return;
    erose->PutPoint(receiver, start.GetX(), start.GetY(), filter);
    for (++i; i < m_output.count; ++i)
        erose->PutPoint(receiver, static_cast<int16_t>(m_output.points[i].x + m_origin.GetX()),
                        static_cast<int16_t>(m_output.points[i].y + m_origin.GetY()), filter);
}
