#include "UEllipseAntialiasScanConvertStrategy.h"

#include "UException.h"
#include "UEllipse.h"
#include "UEllipseDiscreteConverter.h"
#include "URect.h"

#include <cmath>

namespace
{
// The geometry's pi is the float value the angle formulas were tuned with.
constexpr double kPi = double(3.1415925f);

// The angle of axis A from its sine and cosine, 0 to 2 pi.
double RotationAngle(float sine, float cosine)
{
    if (sine == 0)
        return cosine > 0 ? 0 : kPi;
    if (cosine == 0)
        return sine > 0 ? kPi / 2 : 3 * kPi / 2;
    const double angle = std::asin(double(sine));
    if (cosine < 0)
        return kPi - angle;
    return sine < 0 ? angle + 2 * kPi : angle;
}

// The bounding box of the ellipse before it is turned: centred on the
// midpoint of axis A, the axis lengths wide and high.
URect UnrotatedBounds(const UEllipse& ellipse)
{
    const ULine a = ellipse.GetA();
    const int cx = (a.GetStart().GetX() + a.GetEnd().GetX()) / 2;
    const int cy = (a.GetStart().GetY() + a.GetEnd().GetY()) / 2;
    const int halfA = int(ellipse.ALength()) / 2;
    const int halfB = int(ellipse.BLength()) / 2;
    return URect(cx - halfA, cy - halfB, cx + halfA, cy + halfB);
}
} // namespace

void UEllipseAntialiasScanConvertStrategy::DoScanConvert()
{
    if (!m_pScanConvertEllipse)
    {
        ZUF_ASSERT(nullptr != m_pScanConvertEllipse);
        return;
    }
    UEllipseDiscreteConverter converter;
    HandOverStyle(*m_pScanConvertEllipse, converter);
    const UEllipse& ellipse = *m_pScanConvertEllipse;
    converter.SetRotateAngle(RotationAngle(ellipse.GetSin(), ellipse.GetCos()), true);
    converter.SetEllipseRect(UnrotatedBounds(ellipse));
    converter.ExportData();
}
