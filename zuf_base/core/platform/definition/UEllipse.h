#pragma once

#include "UBaseEllipse.h"
#include "ZufBaseExport.h"

#include <cmath>

// An ellipse with perpendicular axes that cross at their midpoints.
class ZUF_BASE_EXPORT UEllipse : public UBaseEllipse
{
public:
    using UBaseEllipse::UBaseEllipse;
    UEllipse() = default;
    UEllipse(const UEllipse& other) = default;
    UEllipse& operator=(const UEllipse& other) = default;
    ~UEllipse() override = default;

    // Axis A as given, axis B perpendicular through its midpoint with half
    // length halfB (at least 3).
    void CreateEllipse(const ULine& axisA, float halfB);
    // Lengthens axis A by delta at each end (half-lengths stay at least 3).
    void ChangeA(int16_t delta);
    void ChangeB(int16_t delta);

    double CircleLength() const;
    // The circumference of an ellipse whose axes are la and lb long (whole
    // lengths, in any unit), by the formula CircleLength uses.
    static double CircleLengthOfAxes(double la, double lb);
    uint32_t Perimeter() const override;
    // The outline points in order around the ellipse (4k + 4 of them, k
    // from the first quadrant's scatter with capacity / 4 points).
    void GetPointInfo(UPoint* points, int capacity, int& count);

    void ScanConvert() override;

private:
    friend class UEllipseUnAntialiasScanConvertStrategy;

    static ULine GetOtherAxis(const ULine& axis, float half);
    // Half the length of an axis, rounded half away from zero.
    static int RoundedHalf(float length) { return int(std::lround(length / 2.0f)); }
};
