#include "U2DVectorRenderContext.h"

#include "U2DVectorAffine.h"
#include "U2DVectorArc.h"
#include "U2DVectorCurveFlattener.h"
#include "U2DVectorPathAttributes.h"
#include "U2DVectorPolygon.h"
#include "U2DVectorRenderBase.h"

#include <cmath>
#include <initializer_list>

namespace
{
// An arc record's value: truncated toward zero, its low 16 bits.
double ArcRecordValue(double v)
{
    return U2DVectorLow16(std::trunc(v));
}

bool ArcFlag(double v)
{
    return std::fabs(v - 1.0) <= 1e-10;
}

// Whether every point, transformed, lies within the 16-bit coordinates of
// the raster (NaN does not). A curve inside those bounds stays inside
// them, so none of its points wraps round; at most some hundreds of them
// are flat within half a unit.
bool FitsTheRaster(const U2DVectorAffine& transform, std::initializer_list<U2DVectorVertex> points)
{
    for (U2DVectorVertex p : points)
    {
        transform.Transform(p.x, p.y);
        if (!(p.x >= -32768.0 && p.x <= 32767.0 && p.y >= -32768.0 && p.y <= 32767.0))
            return false;
    }
    return true;
}

// Half away from zero, as a pen coordinate.
int16_t StrokeRound(double v)
{
    return U2DVectorLow16(std::trunc(v < 0 ? v - 0.5 : v + 0.5));
}
} // namespace

U2DVectorRenderContext::U2DVectorRenderContext(U2DVectorRenderBase* pen) : m_pPen(pen) {}

void U2DVectorRenderContext::Flatten(const U2DVectorPath& path, const U2DVectorAffine& transform)
{
    m_Flattened.Clear();
    auto append = [&](double x, double y, uint16_t command) {
        transform.Transform(x, y);
        m_Flattened.Append(x, y, command);
    };
    const size_t count = path.VertexCount();
    // One flattener for every curve of the path: each starts afresh and
    // keeps the storage of the last.
    U2DVectorCurveFlattener flattener;
    size_t i = 0;
    while (i < count)
    {
        const U2DVectorVertex v = path.VertexAt(i);
        // A segment that opens the path starts at (0, 0).
        const U2DVectorVertex start = i > 0 ? path.VertexAt(i - 1) : U2DVectorVertex{};
        switch (v.command)
        {
        case PathMoveTo:
        case PathLineTo:
            append(v.x, v.y, v.command);
            ++i;
            break;
        // A curve that leaves the raster's coordinates is drawn as its
        // chord: its pixels would be wrapped coordinates, and halving it to
        // half a unit takes up to 65,536 points.
        case PathQuadTo:
        {
            const U2DVectorVertex end = path.VertexAt(i + 1);
            if (!FitsTheRaster(transform, {start, v, end}))
            {
                append(end.x, end.y, PathLineTo);
                i += 2;
                break;
            }
            flattener.FlattenQuadratic({start.x, start.y}, {v.x, v.y}, {end.x, end.y});
            const auto& points = flattener.Points();
            for (size_t p = 1; p < points.size(); ++p)
                append(points[p].first, points[p].second, PathLineTo);
            i += 2;
            break;
        }
        case PathCubicTo:
        {
            const U2DVectorVertex c2 = path.VertexAt(i + 1), end = path.VertexAt(i + 2);
            if (!FitsTheRaster(transform, {start, v, c2, end}))
            {
                append(end.x, end.y, PathLineTo);
                i += 3;
                break;
            }
            flattener.FlattenCubic({start.x, start.y}, {v.x, v.y}, {c2.x, c2.y}, {end.x, end.y});
            const auto& points = flattener.Points();
            for (size_t p = 1; p < points.size(); ++p)
                append(points[p].first, points[p].second, PathLineTo);
            i += 3;
            break;
        }
        case PathArcTo:
        {
            U2DVectorVertex r[5];
            for (size_t k = 0; k < 5; ++k)
            {
                r[k] = path.VertexAt(i + k);
                r[k].x = ArcRecordValue(r[k].x);
                r[k].y = ArcRecordValue(r[k].y);
            }
            const U2DVectorArc arc(start.x, start.y, r[0].x, r[0].y, r[1].x, ArcFlag(r[2].x), ArcFlag(r[3].x), r[4].x,
                                   r[4].y);
            const U2DVectorPath& vertices = arc.Vertices();
            for (size_t k = 0; k < vertices.VertexCount(); ++k)
            {
                const U2DVectorVertex a = vertices.VertexAt(k);
                append(a.x, a.y, a.command);
            }
            i += 5;
            break;
        }
        case PathClose:
        {
            // Back to the first vertex of the whole path, whichever sub-path
            // this close ends.
            for (size_t k = 0; k < i; ++k)
            {
                const U2DVectorVertex first = path.VertexAt(k);
                if (first.command != PathStop)
                {
                    append(first.x, first.y, PathClose);
                    break;
                }
            }
            ++i;
            break;
        }
        default:
            ++i;
            break;
        }
    }
}

void U2DVectorRenderContext::RenderPath(const U2DVectorPath& path, const U2DVectorPathAttributes& attributes)
{
    Flatten(path, attributes.transform);
    if (m_pPen == nullptr)
        return;
    if (attributes.fill)
    {
        m_pPen->SetColor(&attributes.fillColour);
        U2DVectorPolygon(m_Flattened).Fill(*m_pPen);
    }
    if (attributes.stroke)
    {
        m_pPen->SetColor(&attributes.strokeColour);
        for (size_t i = 0; i < m_Flattened.VertexCount(); ++i)
        {
            const U2DVectorVertex v = m_Flattened.VertexAt(i);
            if (v.command == PathMoveTo)
                m_pPen->MoveTo(StrokeRound(v.x), StrokeRound(v.y));
            else if (v.command == PathLineTo || v.command == PathClose)
                m_pPen->LineTo(StrokeRound(v.x), StrokeRound(v.y));
        }
    }
}
