/*
 * Turns a sample frame's scan range into a ring sector in display pixels. Build converts three
 * frame corners and the apex to pixels, takes the radii and the two side angles from them, and
 * orders the angles so that the sector spans the frame and not the rest of the circle. The result
 * goes to the drawn sector and to the stored geometry alike.
 */
#include "UArcScanViewRegion.h"

#include "U2DScanPhysicalRange.h"
#include "UCoordiConvert.h"
#include "UDouble2Integer.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

float Distance(const UDoublePoint& a, const UDoublePoint& b)
{
    const float dx = static_cast<float>(a.x - b.x);
    const float dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// A radius in 16-bit pixels: truncated, held below the limit given. A
// distance that is not a number (a damaged geometry) gives 0 rather than
// an undefined conversion.
std::int16_t Radius(float distance, std::int16_t limit)
{
    // The negated comparison catches NaN as well as negatives, since any comparison with NaN is
    // false.
    if (!(distance >= 0.0f))
        return 0;
    if (distance >= 32768.0f)
        return limit;
    return static_cast<std::int16_t>(distance);
}

} // namespace

void UArcScanViewRegion::Build(UCoordiConvert* convert, U2DScanPhysicalRange* range, UCoordiConvert* clip)
{
    (void)clip;
    // Without its inputs the sector keeps what the previous Build gave it.
    if (convert == nullptr || range == nullptr)
        return;
    const ScanCorners c = CornersOf(*convert, *range);
    UDoublePoint q0, q2, q3, apex;
    convert->SampleCoordiToPixelDisplayCoordi(c.ls, c.ds, q0);
    convert->SampleCoordiToPixelDisplayCoordi(c.ls, c.de, q2);
    convert->SampleCoordiToPixelDisplayCoordi(c.le, c.de, q3);
    convert->GetImgTopPoint(apex);

    // The limits differ by one so that the ring keeps a thickness when both distances overflow:
    // 40000 and 50000 give 32766 and 32767.
    const std::int16_t inner = Radius(Distance(q0, apex), 32766);
    const std::int16_t outer = Radius(Distance(q3, apex), 32767);

    // The y difference is negated because pixel rows count downward, while atan2 expects y to grow
    // upward.
    const float a = std::atan2(static_cast<float>(-(q2.y - apex.y)), static_cast<float>(q2.x - apex.x));
    const float b = std::atan2(static_cast<float>(-(q3.y - apex.y)), static_cast<float>(q3.x - apex.x));
    float d = a - b;
    // Brings the difference into one positive turn: a = -3 and b = 3 give -6, which becomes about
    // 0.28.
    if (d < 0.0f)
        d += kTwoPi;
    // The line range of a convex image is an angle.
    const bool wide = range->GetDispLineRange1() - range->GetDispLineRange0() > double(kPi);
    // On a mirrored image the sides change places. For a narrow frame, a = -1.9 and b = -1.2 give
    // d = 5.58, above pi, so they are swapped and first is -1.9, second -1.2.
    const bool swap = (wide && d < kPi) || (!wide && d > kPi);

    const UPoint centre(static_cast<std::int16_t>(UDouble2Integer::Round(apex.x)),
                        static_cast<std::int16_t>(UDouble2Integer::Round(apex.y)));
    mGeometry.centre = centre;
    mGeometry.inner = inner;
    mGeometry.outer = outer;
    mGeometry.first = swap ? a : b;
    mGeometry.second = swap ? b : a;
    mSector.SetTopPoint(centre);
    mSector.SetRadius(inner, outer);
    mSector.SetAngle(mGeometry.first, mGeometry.second);
}
