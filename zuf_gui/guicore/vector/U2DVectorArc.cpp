#include "U2DVectorArc.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// Radii are at most 16-bit values and the step keeps a chord within an
// eighth of a unit, so no sane arc comes near this many points.
constexpr int kMaxArcVertices = 1 << 20;
} // namespace

U2DVectorArc::U2DVectorArc(double x0, double y0, double rx, double ry, double rotation, bool largeArc, bool sweep,
                           double x2, double y2)
{
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    // A zero radius or an arc ending where it starts has no ellipse to
    // speak of (the conversion would divide by zero): a straight line, as
    // for radii far too small.
    if (rx == 0 || ry == 0 || (x0 == x2 && y0 == y2))
    {
        m_Vertices.Append(x2, y2, PathLineTo);
        return;
    }
    m_dCos = std::cos(rotation);
    m_dSin = std::sin(rotation);
    const double dx2 = (x0 - x2) / 2, dy2 = (y0 - y2) / 2;
    const double x1 = m_dCos * dx2 + m_dSin * dy2;
    const double y1 = -m_dSin * dx2 + m_dCos * dy2;
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (lambda > 1.0)
    {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
        if (lambda > 10.0)
        {
            m_Vertices.Append(x2, y2, PathLineTo);
            return;
        }
    }
    const double sign = largeArc == sweep ? -1.0 : 1.0;
    const double rx2 = rx * rx, ry2 = ry * ry, x12 = x1 * x1, y12 = y1 * y1;
    double q = (rx2 * ry2 - rx2 * y12 - ry2 * x12) / (rx2 * y12 + ry2 * x12);
    if (q < 0)
        q = 0;
    const double c = sign * std::sqrt(q);
    const double cx1 = c * rx * y1 / ry;
    const double cy1 = -c * ry * x1 / rx;
    m_dCx = (x0 + x2) / 2 + m_dCos * cx1 - m_dSin * cy1;
    m_dCy = (y0 + y2) / 2 + m_dSin * cx1 + m_dCos * cy1;
    const double ux = (x1 - cx1) / rx, uy = (y1 - cy1) / ry;
    const double vx = (-x1 - cx1) / rx, vy = (-y1 - cy1) / ry;
    const double v = std::clamp(ux / std::sqrt(ux * ux + uy * uy), -1.0, 1.0);
    m_dStart = (uy < 0 ? -1.0 : 1.0) * std::acos(v);
    const double w =
        std::clamp((ux * vx + uy * vy) / std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy)), -1.0, 1.0);
    double sweepAngle = (ux * vy - uy * vx < 0 ? -1.0 : 1.0) * std::acos(w);
    if (!sweep && sweepAngle > 0)
        sweepAngle -= 2 * kPi;
    else if (sweep && sweepAngle < 0)
        sweepAngle += 2 * kPi;
    m_dRx = rx;
    m_dRy = ry;
    const double ra = (std::fabs(rx) + std::fabs(ry)) / 2;
    m_dStep = 2 * std::acos(ra / (ra + 0.125 / m_dScale));
    m_bCounterClockwise = sweep;
    if (!sweep)
        m_dStep = -m_dStep;
    m_dEnd = m_dStart + sweepAngle;
    m_dAngle = m_dStart;
    if (!std::isfinite(m_dCx) || !std::isfinite(m_dCy) || !std::isfinite(m_dEnd) || !std::isfinite(m_dStep) ||
        m_dStep == 0)
    {
        m_Vertices.Append(x2, y2, PathLineTo);
        return;
    }
    Generate();
}

void U2DVectorArc::Generate()
{
    auto emit = [this](double angle, uint16_t command) {
        const double ex = std::cos(angle) * m_dRx, ey = std::sin(angle) * m_dRy;
        m_Vertices.Append(m_dCx + m_dCos * ex - m_dSin * ey, m_dCy + m_dSin * ex + m_dCos * ey, command);
    };
    m_nState = PathMoveTo;
    for (int count = 0; m_nState != PathStop; ++count)
    {
        const double limit = m_dEnd - m_dStep / 4;
        const bool finished =
            count >= kMaxArcVertices || (m_bCounterClockwise ? m_dAngle >= limit : m_dAngle < limit);
        if (finished)
        {
            emit(m_dEnd, PathLineTo);
            m_nState = PathStop;
            continue;
        }
        emit(m_dAngle, m_nState);
        m_dAngle += m_dStep;
        m_nState = PathLineTo;
    }
}
