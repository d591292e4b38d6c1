#pragma once

// The arithmetic the three pelvic-floor calculators share: signed
// distances of landmarks from the reference line through the symphysis,
// the angles between landmark lines, and the feet of points on lines.
// The variants differ in the reference of the urethral angle and in the
// cervix and rectum distances only the first one gives.

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "ULine.h"
#include "UMeasCodes.h"
#include "UPoint.h"
#include "URect.h"
#include "UUnitConverter.h"

#include <cstdint>
#include <functional>

class KeenPFDrawerShapeInfo;
class UMeasImgInterface;

class GAUGEWORK_EXPORT UKEenPFCalcSteps
{
public:
    enum Variant
    {
        kVariant1 = 1, // vertical reference, cervix and rectum
        kVariant2 = 2, // the reference line
        kVariant3 = 3, // the second reference line
    };
    // Whether a meaning is among the ruler's outputs; adds a result.
    using WantFn = std::function<bool(int32_t)>;
    using AddFn = std::function<void(float, int32_t, UnitType)>;

    // The results of the record in their order, each only when wanted.
    // Without an image interface the image counts as neither rotated nor
    // flipped and no landmark's side can be told.
    static void Calculate(Variant e_variant, const KeenPFDrawerShapeInfo& record, UMeasImgInterface* p_image,
                          const UGUID& img, float f_mm_per_pixel, const WantFn& want, const AddFn& add);

    // Centimetres from the line, negative on the side the sound comes
    // from; 9999999 when the image cannot tell the side. Within half a
    // pixel the image is not asked.
    static float CalcPointDistToAxisLine(UMeasImgInterface* p_image, const UGUID& img, ULine line, const UPoint& point,
                                         float f_mm_per_pixel);
    // Where the line, extended backwards from its start S, meets the left
    // or right edge of the rectangle. Reports a line that does not start
    // at S.
    static UPoint GetAxisLineBorderPoint(ULine line, const UPoint& s_point, const URect& bound);
    // The foot of the point on the infinite line, truncated to pixels.
    static UPoint FootOfPoint(const ULine& line, const UPoint& point);
};
