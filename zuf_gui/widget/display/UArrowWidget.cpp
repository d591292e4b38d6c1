#include "UArrowWidget.h"

#include "UPainter.h"
#include "UPoint.h"
#include "UZavazevPainter.h"

#include <cmath>

namespace
{
constexpr double kHeadLength = 10.0;
// About pi / 6: the head strokes stand 30 degrees off the shaft.
constexpr double kHeadTurn = 0.523598775;
constexpr double kTiny = 1e-6f;
} // namespace

UArrowWidget::UArrowWidget(UObject* parent, int id, int x, int y, int width, int height)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height)),
      m_nArrowColor(0xFFFFFFFF), m_nLineWidth(2)
{
    const UPoint at = *GetPosi();
    const short w = GetWidth();
    const short h = GetHeight();
    m_nStartX = at.GetX();
    m_nStartY = at.GetY() + h / 2;
    m_nEndX = at.GetX() + w;
    m_nEndY = m_nStartY;
}

UArrowWidget::~UArrowWidget() = default;

void UArrowWidget::SetLineStartPoint(int x, int y)
{
    m_nStartX = x;
    m_nStartY = y;
    Repaint();
}

void UArrowWidget::SetLineEndPoint(int x, int y)
{
    m_nEndX = x;
    m_nEndY = y;
    Repaint();
}

void UArrowWidget::SetArrowColor(unsigned colour)
{
    m_nArrowColor = colour;
    Repaint();
}

void UArrowWidget::CartesianCoordinatesToPolarCoordinates(double x, double y, double& radius, double& angle)
{
    // Compared by size: a vector pointing left and up is no shorter than
    // one pointing right and down.
    if (std::fabs(x) < kTiny && std::fabs(y) < kTiny)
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

void UArrowWidget::PolarCoordinatesToCartesianCoordinates(double radius, double angle, double& x, double& y)
{
    if (radius < kTiny)
    {
        x = 0;
        y = 0;
        return;
    }
    x = std::cos(angle) * radius;
    y = std::sin(angle) * radius;
}

void UArrowWidget::HeadStrokeStart(bool positiveTurn, int& x, int& y) const
{
    double radius = 0;
    double angle = 0;
    CartesianCoordinatesToPolarCoordinates(m_nEndX - m_nStartX, m_nEndY - m_nStartY, radius, angle);
    double dx = 0;
    double dy = 0;
    PolarCoordinatesToCartesianCoordinates(kHeadLength, positiveTurn ? angle + kHeadTurn : angle - kHeadTurn, dx, dy);
    x = m_nEndX - static_cast<int>(dx + 0.5);
    y = m_nEndY - static_cast<int>(dy + 0.5);
}

void UArrowWidget::Paint(UPainter* painter)
{
    UZavazevPainter* vector = painter != nullptr ? painter->GetZavazevPainter() : nullptr;
    if (vector == nullptr)
        return;
    vector->SetLineWidth(m_nLineWidth);
    vector->SetStrokeColor(m_nArrowColor);
    vector->MoveTo(m_nStartX, m_nStartY);
    vector->LineTo(m_nEndX, m_nEndY);
    vector->Stroke();
    _ps_path* empty = UZavazevPainter::PathCreate();
    vector->SetPath(empty);
    vector->Fill();
    UZavazevPainter::PathDestroy(empty);
    for (bool turn : {false, true})
    {
        int x = 0;
        int y = 0;
        HeadStrokeStart(turn, x, y);
        vector->SetLineWidth(m_nLineWidth);
        vector->SetStrokeColor(m_nArrowColor);
        vector->MoveTo(x, y);
        vector->LineTo(m_nEndX, m_nEndY);
        vector->Stroke();
    }
}
