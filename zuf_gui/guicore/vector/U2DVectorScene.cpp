/*
 * Records a drawing as lists of vertices, each with a style record, for a renderer to walk
 * afterwards. BeginPath adds a path and its record together, so the same index in both lists means
 * the same shape. The drawing calls then append vertices in absolute coordinates to the newest
 * path, and the style calls change the newest record. A curve or an arc is stored as a run of
 * vertices sharing one command, which a reader has to take as a group.
 */
#include "U2DVectorScene.h"

U2DVectorScene::U2DVectorScene() = default;

U2DVectorScene::~U2DVectorScene()
{
    for (auto& path : m_Paths)
        path->Clear();
}

size_t U2DVectorScene::BeginPath()
{
    m_Attributes.emplace_back();
    m_Paths.push_back(std::make_unique<U2DVectorPath>());
    // Each path is its own heap object, so this pointer stays valid when m_Paths grows. Pointers
    // into m_Attributes do not: the next BeginPath may move the records.
    m_pCurrent = m_Paths.back().get();
    return m_pCurrent->VertexCount();
}

size_t U2DVectorScene::EndPath()
{
    if (m_pCurrent == nullptr)
        return 0;
    // The test keeps a repeated EndPath from adding a second stop.
    if (m_pCurrent->LastCommand() != PathStop)
        m_pCurrent->Append(0, 0, PathStop);
    return m_pCurrent->VertexCount();
}

void U2DVectorScene::ClosePath()
{
    // The (0, 0) is only a placeholder: U2DVectorRenderContext::Flatten takes the position of a
    // close from the first vertex of the path.
    if (m_pCurrent != nullptr && U2DVectorVertex::IsDrawing(m_pCurrent->LastCommand()))
        m_pCurrent->Append(0, 0, PathClose);
}

// The base stays (0, 0) for absolute points and when the last vertex does not draw. After a line
// to (10, 20), a relative (5, -3) becomes (15, 17).
void U2DVectorScene::RelativeBase(bool relative, double& bx, double& by) const
{
    bx = by = 0;
    double x = 0, y = 0;
    if (relative && m_pCurrent != nullptr && U2DVectorVertex::IsDrawing(m_pCurrent->LastVertex(x, y)))
    {
        bx = x;
        by = y;
    }
}

void U2DVectorScene::MoveTo(double x, double y, bool relative)
{
    if (m_pCurrent == nullptr)
        return;
    double bx, by;
    RelativeBase(relative, bx, by);
    m_pCurrent->Append(x + bx, y + by, PathMoveTo);
}

void U2DVectorScene::LineTo(double x, double y, bool relative)
{
    if (m_pCurrent == nullptr)
        return;
    double bx, by;
    RelativeBase(relative, bx, by);
    m_pCurrent->Append(x + bx, y + by, PathLineTo);
}

// Keeps the y of the last vertex. After (10, 20), a relative 5 gives (15, 20) and an absolute 5
// gives (5, 20).
void U2DVectorScene::HorLineTo(double x, bool relative)
{
    if (m_pCurrent == nullptr)
        return;
    double lx = 0, ly = 0;
    const bool offset = U2DVectorVertex::IsDrawing(m_pCurrent->LastVertex(lx, ly));
    if (relative)
        m_pCurrent->Append(offset ? x + lx : x, offset ? ly : 0, PathLineTo);
    else
        m_pCurrent->Append(x, ly, PathLineTo);
}

// Keeps the x of the last vertex. After (10, 20), a relative 5 gives (10, 25) and an absolute 5
// gives (10, 5).
void U2DVectorScene::VerLineTo(double y, bool relative)
{
    if (m_pCurrent == nullptr)
        return;
    double lx = 0, ly = 0;
    const bool offset = U2DVectorVertex::IsDrawing(m_pCurrent->LastVertex(lx, ly));
    if (relative)
        m_pCurrent->Append(offset ? lx : 0, offset ? y + ly : y, PathLineTo);
    else
        m_pCurrent->Append(lx, y, PathLineTo);
}

void U2DVectorScene::QuadTo(double x1, double y1, double x, double y, bool relative)
{
    if (m_pCurrent == nullptr)
        return;
    double bx, by;
    // The base is read once, before the first Append: read again after it, it would offset the end
    // point from the control point just added.
    RelativeBase(relative, bx, by);
    m_pCurrent->Append(x1 + bx, y1 + by, PathQuadTo);
    m_pCurrent->Append(x + bx, y + by, PathQuadTo);
}

// Reflects the previous control point through the last point: with the last point (10, 10) and the
// control point (7, 4), the result is (13, 16). On false the callers add nothing at all.
bool U2DVectorScene::SmoothControl(double& cx, double& cy) const
{
    double lx = 0, ly = 0, px = 0, py = 0;
    if (m_pCurrent == nullptr || !U2DVectorVertex::IsDrawing(m_pCurrent->LastVertex(lx, ly)))
        return false;
    const uint16_t previous = m_pCurrent->PrevVertex(px, py);
    if (previous == PathQuadTo || previous == PathCubicTo)
    {
        cx = 2 * lx - px;
        cy = 2 * ly - py;
    }
    else
    {
        cx = lx;
        cy = ly;
    }
    return true;
}

void U2DVectorScene::SmoothQuadTo(double x, double y, bool relative)
{
    double cx, cy, bx, by;
    if (!SmoothControl(cx, cy))
        return;
    RelativeBase(relative, bx, by);
    // The control point is already absolute, so only the given points take the base.
    m_pCurrent->Append(cx, cy, PathQuadTo);
    m_pCurrent->Append(x + bx, y + by, PathQuadTo);
}

void U2DVectorScene::CubicTo(double x1, double y1, double x2, double y2, double x, double y, bool relative)
{
    if (m_pCurrent == nullptr)
        return;
    double bx, by;
    RelativeBase(relative, bx, by);
    m_pCurrent->Append(x1 + bx, y1 + by, PathCubicTo);
    m_pCurrent->Append(x2 + bx, y2 + by, PathCubicTo);
    m_pCurrent->Append(x + bx, y + by, PathCubicTo);
}

void U2DVectorScene::SmoothCubicTo(double x2, double y2, double x, double y, bool relative)
{
    double cx, cy, bx, by;
    if (!SmoothControl(cx, cy))
        return;
    RelativeBase(relative, bx, by);
    m_pCurrent->Append(cx, cy, PathCubicTo);
    m_pCurrent->Append(x2 + bx, y2 + by, PathCubicTo);
    m_pCurrent->Append(x + bx, y + by, PathCubicTo);
}

void U2DVectorScene::ArcTo(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y,
                           bool relative)
{
    if (m_pCurrent == nullptr)
        return;
    double bx, by;
    RelativeBase(relative, bx, by);
    // Flatten reads these five records back by position: radii, rotation, large-arc flag, sweep
    // flag, end point. Their order and number must match there, and the flags must be 1.0 to count
    // as set.
    m_pCurrent->Append(rx, ry, PathArcTo);
    m_pCurrent->Append(rotation, 0, PathArcTo);
    m_pCurrent->Append(largeArc ? 1.0 : 0.0, 0, PathArcTo);
    m_pCurrent->Append(sweep ? 1.0 : 0.0, 0, PathArcTo);
    m_pCurrent->Append(x + bx, y + by, PathArcTo);
}

U2DVectorPathAttributes* U2DVectorScene::Last()
{
    return m_Attributes.empty() ? nullptr : &m_Attributes.back();
}

void U2DVectorScene::SetFill(uint32_t colour)
{
    if (auto* a = Last())
    {
        a->fill = true;
        a->fillColour = colour;
    }
}

void U2DVectorScene::SetStroke(uint32_t colour)
{
    if (auto* a = Last())
    {
        a->stroke = true;
        a->strokeColour = colour;
    }
}

void U2DVectorScene::SetStrokeWidth(double width)
{
    if (auto* a = Last())
    {
        // A width alone turns the stroke on, drawn in whatever stroke colour the record holds.
        a->stroke = true;
        a->strokeWidth = width;
    }
}

void U2DVectorScene::SetFillNone()
{
    if (auto* a = Last())
        a->fill = false;
}

void U2DVectorScene::SetStrokeNone()
{
    if (auto* a = Last())
        a->stroke = false;
}

void U2DVectorScene::MultiplyTransform(const U2DVectorAffine& m)
{
    if (auto* a = Last())
        a->transform.Multiply(m);
}

U2DVectorAffine* U2DVectorScene::CurrentTransform()
{
    auto* a = Last();
    return a != nullptr ? &a->transform : nullptr;
}

const U2DVectorPath* U2DVectorScene::PathAt(size_t index) const
{
    return index < m_Paths.size() ? m_Paths[index].get() : nullptr;
}

U2DVectorPathAttributes* U2DVectorScene::AttributesAt(size_t index)
{
    return index < m_Attributes.size() ? &m_Attributes[index] : nullptr;
}

const U2DVectorPathAttributes* U2DVectorScene::AttributesAt(size_t index) const
{
    return index < m_Attributes.size() ? &m_Attributes[index] : nullptr;
}
