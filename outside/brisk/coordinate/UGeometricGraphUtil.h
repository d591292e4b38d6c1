#pragma once

#include "BriskExport.h"

class UCoordiConvert;
class UCoordiConvertCoreParam;

// Geometry on one image's physical display coordinates.
class BRISK_EXPORT UGeometricGraphUtil {
public:
    static constexpr double kDefaultTolerance = 1e-6;

    UGeometricGraphUtil(const UCoordiConvert& convert, const UCoordiConvertCoreParam& param);

    // Clips the segment (x0, y0)-(x1, y1) to the image area (scan lines 0 to
    // N - 1, the displayed depth): 0 when no part is inside, else 2 with the
    // first and last inside points along the segment in `points` (x, y, x, y).
    int CalcSegmentInteractWithImgArea(double x0, double y0, double x1, double y1, double points[4]) const;
    bool IsInImgArea(double x, double y) const;

    static bool IsFloatEqual(double a, double b, double tolerance = kDefaultTolerance);
    // a < b by more than the tolerance.
    static bool IsFloatLess(double a, double b, double tolerance = kDefaultTolerance);

private:
    const UCoordiConvert& m_Convert;
    const UCoordiConvertCoreParam& m_Param;
};
