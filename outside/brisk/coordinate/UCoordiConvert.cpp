/*
 * Converts points between three systems: sample (line number and point number), physical
 * (millimetres from the middle of the probe face, y going deeper) and pixels. The constructor
 * works out scale, centre and trigonometry once from its own copy of the parameters, and the const
 * methods only read them. Sample to pixel goes through the physical system, and the way back
 * undoes the same steps in reverse order, so a change to one direction needs the matching change
 * in the other.
 */
#include "UCoordiConvert.h"

#include "UDouble2Integer.h"
#include "UPoint.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// A rate of zero, below zero or NaN counts as 1, so one unset rate cannot collapse or mirror the
// image.
double RateOrOne(double rate)
{
    return rate > 0 ? rate : 1.0;
}

std::int16_t ToPixel(double v)
{
    // Clamping comes before the narrowing cast: a rounded 40000 becomes 32767 instead of wrapping
    // to a negative pixel.
    const std::int32_t n = UDouble2Integer::RoundNoAssert(v);
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(n, INT16_MIN, INT16_MAX));
}
} // namespace

UCoordiConvert::UCoordiConvert(const UCoordiConvertCoreParam& param) : m_Param(param)
{
    double p0 = 0, p1 = 0;
    m_Param.DispPointRange(p0, p1);
    const double gap = m_Param.SampPointGap();
    // The point range may come in either order; min and max keep the top above the bottom.
    m_dDepthTop = std::min(p0, p1) * gap;
    m_dDepthBottom = std::max(p0, p1) * gap;
    const double height = m_Param.ImgWndHeight();
    const double span = m_dDepthBottom - m_dDepthTop;
    const double zoom = RateOrOne(m_Param.ImgUserZoomRate()) * RateOrOne(m_Param.ImgDispModeZoomRate()) *
                        RateOrOne(m_Param.ImgClipZoomRate()) * RateOrOne(m_Param.ScanZoomRate());
    // Example: 600 pixels of height over 1000 points of 0.1 mm give 600 / 100 = 6 pixels per mm,
    // and a total zoom of 2 makes it 12. An empty span or height falls back to 1 before the zoom,
    // so the scale stays above zero and can be divided by.
    m_dScale = (span > 0 && height > 0 ? height / span : 1.0) * zoom;
    // This pixel is where the middle of the displayed depth range lands, and the image is mirrored
    // and rotated about it.
    m_dCentreX = m_Param.ImgWndDispX() + m_Param.ImgWndWidth() / 2.0 + m_Param.ImgUserHOffset();
    m_dCentreY = m_Param.ImgWndDispY() + height / 2.0 + m_Param.ImgUserVOffset() + m_Param.ImgTopVOffset();
    const double rotate = Radians(m_Param.ImgUserRotateAngle() + m_Param.CompensatoryRotateAngle());
    m_dCosRotate = std::cos(rotate);
    m_dSinRotate = std::sin(rotate);
    const double steer = Radians(m_Param.EmitSteerAngle());
    m_dCosSteer = std::cos(steer);
    m_dSinSteer = std::sin(steer);
}

double UCoordiConvert::LineCount() const
{
    // At least 2, so that the divisions by the line count minus 1 never divide by zero.
    return std::max(2, m_Param.TotalScanLineNum());
}

double UCoordiConvert::Pitch() const
{
    // A line gap above zero wins; otherwise the probe width is spread over the gaps between lines,
    // such as 25.4 mm over 128 lines: 25.4 / 127 = 0.2 mm.
    return m_Param.BLineGap() > 0 ? m_Param.BLineGap() : m_Param.ProbeWidth() / (LineCount() - 1);
}

void UCoordiConvert::PysLinePosToSampleLineNo(double linePos, double& line) const
{
    // Lines count from 0 and position 0 is the middle of the probe, so 128 lines have their centre
    // at 63.5.
    const double c = (LineCount() - 1) / 2.0;
    // For a convex probe linePos is an angle in radians; for the other shapes it is a distance
    // along the face.
    if (m_Param.IsConvex())
        line = linePos * (LineCount() - 1) / m_Param.ProbeMaxScanAngle() + c;
    else
        line = linePos / Pitch() + c;
}

double UCoordiConvert::SampleDepthToSamplePoint(double depth) const
{
    return depth / m_Param.SampPointGap();
}

void UCoordiConvert::SampleCoordiToPysDisplayCoordi(double line, double point, double& x, double& y) const
{
    const double n = LineCount();
    const double t = line - (n - 1) / 2.0;
    const double d = point * m_Param.SampPointGap();
    const double steer = Radians(m_Param.EmitSteerAngle());
    double ex = t * Pitch(), ey = 0, a = steer;
    if (m_Param.IsConvex()) {
        const double r = m_Param.ProbeRadius();
        const double f = t * m_Param.ProbeMaxScanAngle() / (n - 1);
        // The line starts on the probe's arc. Subtracting r puts the middle of the face at y = 0
        // and the outer lines slightly above it.
        ex = r * std::sin(f);
        ey = r * std::cos(f) - r;
        a = f + steer;
    } else if (m_Param.IsTrapezium()) {
        // Lines fan out evenly: the first and last tilt by half the extend angle to either side,
        // before steering is added.
        a = t * m_Param.ExtendAngle() / (n - 1) + steer;
    }
    x = ex + d * std::sin(a);
    y = ey + d * std::cos(a);
}

void UCoordiConvert::PysDisplayCoordiToSampleCoordi(double x, double y, double& line, double& point) const
{
    const double n = LineCount();
    const double steer = Radians(m_Param.EmitSteerAngle());
    double t = 0, d = 0;
    if (m_Param.IsConvex()) {
        const double r = m_Param.ProbeRadius();
        const double yc = y + r;
        const double u = std::atan2(x, yc);
        const double s = m_dSinSteer;
        // Solves the triangle of arc centre, line start and target for the depth d. With r = 60,
        // no steering, x = 0 and y = 40, yc is 100 and d = -60 + 100 = 40. The max keeps the root
        // real for points nearer the centre than a steered line can pass.
        d = -r * m_dCosSteer + std::sqrt(std::max(0.0, x * x + yc * yc - r * r * s * s));
        // The target's polar angle minus the part caused by steering leaves the angle of the
        // line's start.
        const double f = u - std::atan2(d * s, r + d * m_dCosSteer);
        t = f * (n - 1) / m_Param.ProbeMaxScanAngle();
    } else if (m_Param.IsTrapezium()) {
        const double w = Pitch(), e = m_Param.ExtendAngle();
        // The line offset stands both outside and inside the tangent, so it is found by bisection.
        // This relies on the lateral position rising with tt; targets beyond four line counts to
        // either side end at the limit.
        const auto lateral = [&](double tt) { return tt * w + y * std::tan(tt * e / (n - 1) + steer); };
        double lo = -4 * n, hi = 4 * n;
        for (int i = 0; i < 200 && hi - lo > 1e-12; ++i) {
            const double mid = (lo + hi) / 2;
            (lateral(mid) < x ? lo : hi) = mid;
        }
        t = (lo + hi) / 2;
        d = y / std::cos(t * e / (n - 1) + steer);
    } else {
        // Depth runs along the steered line, so it is y divided by the cosine; the sideways drift
        // is then removed before dividing by the pitch.
        d = y / m_dCosSteer;
        t = (x - d * m_dSinSteer) / Pitch();
    }
    line = t + (n - 1) / 2.0;
    point = d / m_Param.SampPointGap();
}

void UCoordiConvert::PysDisplayCoordiToPixelDisplayCoordi(double x, double y, UDoublePoint& pixel) const
{
    const double h = m_Param.ImgUserHRev() ? -1 : 1;
    const double v = m_Param.ImgUserVRev() ? -1 : 1;
    // Mirroring and scaling come before the rotation, so a flip follows the image's own axes and
    // not the window's.
    const double u1 = h * m_dScale * x;
    const double v1 = v * m_dScale * (y - (m_dDepthTop + m_dDepthBottom) / 2);
    pixel.x = m_dCentreX + u1 * m_dCosRotate - v1 * m_dSinRotate;
    pixel.y = m_dCentreY + u1 * m_dSinRotate + v1 * m_dCosRotate;
}

void UCoordiConvert::PysDisplayCoordiToPixelDisplayCoordi(double x, double y, UPoint& pixel) const
{
    UDoublePoint p;
    PysDisplayCoordiToPixelDisplayCoordi(x, y, p);
    // Pixels beyond the 16-bit range are clamped, so converting such a point back gives another
    // place.
    pixel.SetPoint(ToPixel(p.x), ToPixel(p.y));
}

void UCoordiConvert::PixelDisplayCoordiToPysDisplayCoordi(double px, double py, double& x, double& y) const
{
    const double h = m_Param.ImgUserHRev() ? -1 : 1;
    const double v = m_Param.ImgUserVRev() ? -1 : 1;
    const double dx = px - m_dCentreX, dy = py - m_dCentreY;
    // The inverse rotation comes first, then mirroring, scale and depth offset are undone.
    const double u1 = dx * m_dCosRotate + dy * m_dSinRotate;
    const double v1 = -dx * m_dSinRotate + dy * m_dCosRotate;
    x = u1 / (h * m_dScale);
    y = v1 / (v * m_dScale) + (m_dDepthTop + m_dDepthBottom) / 2;
}

void UCoordiConvert::SampleCoordiToPixelDisplayCoordi(double line, double point, UDoublePoint& pixel) const
{
    double x = 0, y = 0;
    SampleCoordiToPysDisplayCoordi(line, point, x, y);
    PysDisplayCoordiToPixelDisplayCoordi(x, y, pixel);
}

void UCoordiConvert::SampleCoordiToPixelDisplayCoordi(double line, double point, UPoint& pixel) const
{
    double x = 0, y = 0;
    SampleCoordiToPysDisplayCoordi(line, point, x, y);
    PysDisplayCoordiToPixelDisplayCoordi(x, y, pixel);
}

void UCoordiConvert::PixelDisplayCoordiToSampleCoordi(const UDoublePoint& pixel, double& line, double& point) const
{
    double x = 0, y = 0;
    PixelDisplayCoordiToPysDisplayCoordi(pixel.x, pixel.y, x, y);
    PysDisplayCoordiToSampleCoordi(x, y, line, point);
}

void UCoordiConvert::PixelDisplayCoordiToSampleCoordi(const UPoint& pixel, double& line, double& point) const
{
    PixelDisplayCoordiToSampleCoordi(UDoublePoint{double(pixel.GetX()), double(pixel.GetY())}, line, point);
}

void UCoordiConvert::GetImgTopPoint(UDoublePoint& point) const
{
    double apexY = 0;
    if (m_Param.IsConvex())
        apexY = -m_Param.ProbeRadius();
    else if (m_Param.IsTrapezium() && m_Param.ExtendAngle() != 0)
        apexY = -Pitch() * (LineCount() - 1) / m_Param.ExtendAngle();
    PysDisplayCoordiToPixelDisplayCoordi(0, apexY, point);
}

double UCoordiConvert::PixelToMM(double pixels) const
{
    return pixels / m_dScale;
}
