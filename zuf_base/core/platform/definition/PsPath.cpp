#include "PsPath.h"

#include "UException.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace
{
// Runs draw with the context's matrix moved to an ellipse of radii (rx, ry)
// turned by angle around (cx, cy), so that a unit circle traces the
// ellipse; cairo stores path points in device space, so the matrix can be
// put back afterwards without touching the path.
template <typename Draw>
void UnderEllipseMatrix(cairo_t* cr, double cx, double cy, double angle, double rx, double ry, Draw draw)
{
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    draw();
    cairo_set_matrix(cr, &saved);
}
} // namespace

void _ps_path::AppendArc(cairo_t* cr, double cx, double cy, double radius, double start, double end, bool clockwise)
{
    // cairo aborts the process on an arc whose angles are not numbers.
    const bool finite = std::isfinite(cx) && std::isfinite(cy) && std::isfinite(radius) && std::isfinite(start) &&
                        std::isfinite(end);
    ZUF_ASSERT_MSG(finite, "arc with a value that is not a finite number");
    if (!finite)
        return;
    // cairo brings the end angle within one turn of the start in the
    // direction of travel, which would turn a full circle the other way
    // round (0 to 2 pi anticlockwise) into nothing.
    if (std::fabs(end - start) >= 2 * M_PI)
        end = clockwise ? start + 2 * M_PI : start - 2 * M_PI;
    if (clockwise)
        cairo_arc(cr, cx, cy, radius, start, end);
    else
        cairo_arc_negative(cr, cx, cy, radius, start, end);
}

void _ps_path::AppendEllipse(cairo_t* cr, double x, double y, double width, double height)
{
    // A flat ellipse has no area; scaling by 0 would also break the context.
    if (!(width > 0) || !(height > 0))
        return;
    cairo_new_sub_path(cr);
    UnderEllipseMatrix(cr, x + width / 2, y + height / 2, 0, width / 2, height / 2,
                       [cr] { cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI); });
    cairo_close_path(cr);
}

void _ps_path::AppendSvgArc(cairo_t* cr, double rx, double ry, double angle, bool large, bool clockwise, double x,
                            double y)
{
    if (!cairo_has_current_point(cr))
    {
        cairo_move_to(cr, x, y);
        return;
    }
    double x1 = 0, y1 = 0;
    cairo_get_current_point(cr, &x1, &y1);
    if (x1 == x && y1 == y)
        return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0 || ry == 0 || !std::isfinite(rx) || !std::isfinite(ry))
    {
        cairo_line_to(cr, x, y);
        return;
    }
    // From the end points to the centre: the conversion of the SVG
    // implementation notes, with radii too small for the end points grown
    // until they fit.
    const double c = std::cos(angle), s = std::sin(angle);
    const double hx = (x1 - x) / 2, hy = (y1 - y) / 2;
    const double px = c * hx + s * hy, py = -s * hx + c * hy;
    const double lambda = px * px / (rx * rx) + py * py / (ry * ry);
    if (lambda > 1)
    {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double num = rx * rx * ry * ry - rx * rx * py * py - ry * ry * px * px;
    const double den = rx * rx * py * py + ry * ry * px * px;
    double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
    if (large == clockwise)
        k = -k;
    const double cpx = k * rx * py / ry, cpy = -k * ry * px / rx;
    const double cx = c * cpx - s * cpy + (x1 + x) / 2;
    const double cy = s * cpx + c * cpy + (y1 + y) / 2;
    const double start = std::atan2((py - cpy) / ry, (px - cpx) / rx);
    double sweep = std::atan2((-py - cpy) / ry, (-px - cpx) / rx) - start;
    if (clockwise && sweep < 0)
        sweep += 2 * M_PI;
    else if (!clockwise && sweep > 0)
        sweep -= 2 * M_PI;
    UnderEllipseMatrix(cr, cx, cy, angle, rx, ry, [&] { AppendArc(cr, 0, 0, 1, start, start + sweep, clockwise); });
}

void _ps_path::Replay(cairo_t* cr) const
{
    for (const Segment& s : segments)
    {
        const double* v = s.v;
        switch (s.op)
        {
        case Op::MoveTo:
            cairo_move_to(cr, v[0], v[1]);
            break;
        case Op::LineTo:
            cairo_line_to(cr, v[0], v[1]);
            break;
        case Op::QuadTo:
        {
            // A quadratic curve is the cubic with control points two thirds
            // of the way from each end to the quadratic's control point.
            double x0 = v[0], y0 = v[1];
            if (cairo_has_current_point(cr))
                cairo_get_current_point(cr, &x0, &y0);
            cairo_curve_to(cr, x0 + 2.0 / 3 * (v[0] - x0), y0 + 2.0 / 3 * (v[1] - y0), v[2] + 2.0 / 3 * (v[0] - v[2]),
                           v[3] + 2.0 / 3 * (v[1] - v[3]), v[2], v[3]);
            break;
        }
        case Op::BezierTo:
            cairo_curve_to(cr, v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        case Op::ArcTo:
            AppendSvgArc(cr, v[0], v[1], v[2], s.large, s.clockwise, v[3], v[4]);
            break;
        case Op::AddArc:
            cairo_new_sub_path(cr);
            AppendArc(cr, v[0], v[1], v[2], v[3], v[4], s.clockwise);
            break;
        case Op::AddRect:
            cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
            break;
        case Op::AddEllipse:
            AppendEllipse(cr, v[0], v[1], v[2], v[3]);
            break;
        }
    }
}
