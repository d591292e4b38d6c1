#include "UVectorFlowAngleWidget.h"

#include "UException.h"
#include "UPainter.h"
#include "UZavazevPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// The tolerance below which a coordinate counts as 0 (a float's 1e-6).
constexpr double kAngleTolerance = static_cast<double>(1e-6f);
constexpr double kArrowHeadHalfAngle = 0.5235987750000001;
constexpr double kArrowHeadLength = 10.0;

bool AngleNearZero(double v)
{
    return std::fabs(v) < kAngleTolerance;
}

int AngleRound(double v)
{
    return static_cast<int>(v + 0.5);
}

double AngleLow16(int v)
{
    return static_cast<double>(static_cast<int16_t>(v & 0xFFFF));
}
} // namespace

UVectorFlowAngleWidget::UVectorFlowAngleWidget(UObject* parent, int id, int x, int y, int width, int height)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height)),
      m_centerX(x + width / 2), m_centerY(y + height / 2), m_endX(m_centerX), m_endY(m_centerY)
{
}

UVectorFlowAngleWidget::~UVectorFlowAngleWidget() = default;

void UVectorFlowAngleWidget::SetArcRadius(int radius)
{
    const int minSize = std::min<int>(GetWidth(), GetHeight());
    if (radius <= 0 || radius >= minSize / 2)
        UException::Assert("radius > 0 && radius < min_size/2", "", __FILE__, __LINE__);
    m_arcRadius = radius;
}

void UVectorFlowAngleWidget::SetArcLineWidth(int width)
{
    m_arcLineWidth = width;
}

void UVectorFlowAngleWidget::SetArcColor(unsigned int colour)
{
    m_arcColor = colour;
}

void UVectorFlowAngleWidget::SetLineColor(unsigned int colour)
{
    m_lineColor = colour;
}

void UVectorFlowAngleWidget::SetLineEndPoint(int x, int y)
{
    m_endX = x;
    m_endY = y;
    Update();
}

void UVectorFlowAngleWidget::CartesianCoordinatesToPolarCoordinates(double x, double y, double& radius, double& angle)
{
    if (AngleNearZero(x) && AngleNearZero(y))
    {
        radius = 0;
        angle = 0;
        return;
    }
    radius = std::sqrt(x * x + y * y);
    angle = std::acos(x / radius);
    if (y < 0)
        angle = -angle;
}

void UVectorFlowAngleWidget::PolarCoordinatesToCartesianCoordinates(double radius, double angle, double& x, double& y)
{
    if (AngleNearZero(radius))
    {
        x = 0;
        y = 0;
        return;
    }
    x = radius * std::cos(angle);
    y = radius * std::sin(angle);
}

void UVectorFlowAngleWidget::Paint(UPainter* painter)
{
    if (painter == nullptr)
        return;
    UZavazevPainter* vector = painter->GetZavazevPainter();
    if (vector == nullptr)
        return;
    const double cx = AngleLow16(m_centerX);
    const double cy = AngleLow16(m_centerY);
    const double ex = AngleLow16(m_endX);
    const double ey = AngleLow16(m_endY);

    _ps_path* ring = UZavazevPainter::PathCreate();
    UZavazevPainter::PathMoveTo(ring, cx, cy);
    UZavazevPainter::PathAddArc(ring, cx, cy, m_arcRadius + m_arcLineWidth, 0, 6.2831853, true);
    vector->SetStrokeColor(m_arcColor);
    vector->SetLineWidth(m_arcLineWidth);
    vector->SetPath(ring);
    vector->Stroke();
    UZavazevPainter::PathDestroy(ring);

    vector->SetStrokeColor(m_lineColor);
    vector->SetLineWidth(m_arcLineWidth);
    vector->MoveTo(cx, cy);
    vector->LineTo(cx + m_arcRadius, cy);
    vector->Stroke();
    const double tipX = cx + ex;
    const double tipY = cy + ey;
    vector->MoveTo(cx, cy);
    vector->LineTo(tipX, tipY);
    vector->Stroke();

    double length = 0;
    double angle = 0;
    CartesianCoordinatesToPolarCoordinates(ex, ey, length, angle);
    for (double phi : {angle - kArrowHeadHalfAngle, angle + kArrowHeadHalfAngle})
    {
        double dx = 0;
        double dy = 0;
        PolarCoordinatesToCartesianCoordinates(kArrowHeadLength, phi, dx, dy);
        vector->MoveTo(tipX - AngleRound(dx), tipY - AngleRound(dy));
        vector->LineTo(tipX, tipY);
        vector->Stroke();
    }
}
