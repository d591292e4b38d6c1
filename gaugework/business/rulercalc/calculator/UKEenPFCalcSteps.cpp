/*
 * Computes signed distances and angles between marked points and a reference line, for several
 * variants of one measurement. Calculate asks the want callback about each meaning and hands
 * finished values to the add callback, so it stores nothing itself. Distances get their sign from
 * the image's sound direction, and angles are rounded to whole degrees.
 */
#include "UKEenPFCalcSteps.h"

#include "KeenPFDrawerShapeInfo.h"
#include "UException.h"
#include "UMeasImgInterface.h"
#include "URulerCalcValues.h"

#include <cmath>

namespace
{
constexpr UnitType kUnitSignedCm = 24001;
constexpr UnitType kUnitDegree = 12000;
constexpr int32_t kCSD = 0;
constexpr int32_t kRSD = 1;
constexpr int32_t kBSD = 127;
constexpr int32_t kPUA = 128;
constexpr int32_t kPVA = 129;
constexpr int32_t kPVD = 130;
constexpr int32_t kRA = 131;
constexpr int32_t kUTA = 132;
constexpr int kAgainstSound = 2;

// The origin stands for a point not yet set, so a point marked exactly at (0, 0) is ignored as
// well.
bool IsPlaced(const UPoint& p)
{
    return p.GetX() != 0 || p.GetY() != 0;
}

float WholeDegrees(float degrees)
{
    return std::trunc(degrees + 0.5F);
}

UPoint Below(const UPoint& p, int dy)
{
    return UPoint(p.GetX(), int16_t(p.GetY() + dy));
}
} // namespace

float UKEenPFCalcSteps::CalcPointDistToAxisLine(UMeasImgInterface* p_image, const UGUID& img, ULine line,
                                                const UPoint& point, float f_mm_per_pixel)
{
    // The crossing lies straight above or below the point and serves only to tell the side; the
    // length comes from DistanceTo. The 30 rows merely give the helper line a direction.
    const UPoint cross = line.GetCrossPoint(ULine(point, Below(point, 30)));
    const float b = line.DistanceTo(point);
    float sign = 1.0F;
    // Within half a pixel of the line no side is looked up and the distance stays positive.
    if (b > 0.5F)
    {
        int direction = -1;
        ULine towards(cross, point);
        if (p_image == nullptr || !p_image->GetBImgSoundDirectOfLine(img, direction, towards))
            return float(rulercalc::kUnknownSide);
        sign = direction == kAgainstSound ? -1.0F : 1.0F;
    }
    // The factor 0.1 turns millimetres into centimetres: 50 pixels at 0.2 mm give 1 cm, negative
    // when the direction is the one against the sound.
    return b * f_mm_per_pixel * sign * 0.1F;
}

UPoint UKEenPFCalcSteps::GetAxisLineBorderPoint(ULine line, const UPoint& s_point, const URect& bound)
{
    const UPoint start = line.GetStart();
    // Named so that the report reads as the rule it checks.
    const UPoint& S_point = s_point;
    const struct
    {
        UPoint start;
    } axis_line{start};
    ZUF_ASSERT(S_point == axis_line.start);
    const ULine left(UPoint(int16_t(bound.Left()), s_point.GetY()), UPoint(int16_t(bound.Left()), int16_t(s_point.GetY() + 20)));
    const ULine right(UPoint(int16_t(bound.Right()), s_point.GetY()),
                      UPoint(int16_t(bound.Right()), int16_t(s_point.GetY() + 20)));
    // A line running to the right is cut with the left border and any other with the right one,
    // which is the border behind its start.
    return line.GetCrossPoint(start.GetX() < line.GetEnd().GetX() ? left : right);
}

UPoint UKEenPFCalcSteps::FootOfPoint(const ULine& line, const UPoint& point)
{
    const double x0 = line.GetStart().GetX();
    const double y0 = line.GetStart().GetY();
    const double x1 = line.GetEnd().GetX();
    const double y1 = line.GetEnd().GetY();
    const double px = point.GetX();
    const double py = point.GetY();
    // A vertical line has no finite slope and must be handled before the division below.
    if (x0 == x1)
        return UPoint(int16_t(x0), int16_t(py));
    if (y0 == y1)
        return UPoint(int16_t(px), int16_t(y0));
    const double e = (y1 - y0) / (x1 - x0);
    // Perpendicular projection with slope e, truncated to whole pixels: for the line (0, 0) to
    // (10, 10) and the point (10, 0), e is 1 and the foot is (5, 5).
    const double fx = std::trunc((x0 * e * e + px - (y0 - py) * e) / (e * e + 1.0));
    const double fy = std::trunc((fx - x0) * e + y0);
    return UPoint(int16_t(fx), int16_t(fy));
}

void UKEenPFCalcSteps::Calculate(Variant e_variant, const KeenPFDrawerShapeInfo& record, UMeasImgInterface* p_image,
                                 const UGUID& img, float f_mm_per_pixel, const WantFn& want, const AddFn& add)
{
    const UPoint& s = record.m_ptS;
    const UPoint& a = record.m_ptA;
    const UPoint& b = record.m_ptB;
    const UPoint& u = record.m_ptU;
    const UPoint& r = record.m_ptR;
    const UPoint& p = record.m_ptP;
    const ULine& ref_line = record.m_refLine;

    // This angle needs no reference line, so it comes before the return taken when that line is
    // unset.
    if (want(kRA) && IsPlaced(b) && IsPlaced(u) && IsPlaced(r))
    {
        const float w = ULine(b, r).GetClockWiseAngle(ULine(u, b), false);
        const bool b_vrev = p_image != nullptr && p_image->GetImgVRevFlag(img);
        const int rotation = p_image != nullptr ? p_image->GetBImgRoatation(img) : 0;
        // A half-turned image mirrors the angle's sense unless it is also
        // flipped upside down.
        const bool b_mirrored = rotation == 180 ? !b_vrev : b_vrev;
        // A mirrored sense takes the rest of the full turn: 100 degrees become 260.
        add(WholeDegrees(b_mirrored ? 360.0F - w : w), kRA, kUnitDegree);
    }
    if (!IsPlaced(ref_line.GetStart()) && !IsPlaced(ref_line.GetEnd()))
        return;
    const auto distance = [&](const UPoint& point) {
        return CalcPointDistToAxisLine(p_image, img, ref_line, point, f_mm_per_pixel);
    };
    // The two angles measured at s need the axis from s to a, while the distances do without it.
    const bool b_axis = IsPlaced(s) && IsPlaced(a);
    if (IsPlaced(b))
    {
        if (want(kBSD))
            add(distance(b), kBSD, kUnitSignedCm);
        if (b_axis && want(kPUA))
            add(WholeDegrees(ULine(s, b).GetAngle(ULine(s, a))), kPUA, kUnitDegree);
    }
    if (IsPlaced(p))
    {
        if (want(kPVD))
            add(distance(p), kPVD, kUnitSignedCm);
        if (b_axis && want(kPVA))
            add(WholeDegrees(ULine(s, p).GetAngle(ULine(s, a))), kPVA, kUnitDegree);
    }
    if (want(kUTA) && IsPlaced(b) && IsPlaced(u))
    {
        const ULine& base = e_variant == kVariant3 ? record.m_secondRefLine : ref_line;
        // The first variant measures against the vertical through b, up or down by the record's
        // flag; the others use the perpendicular from a to the base line.
        ULine reference;
        if (e_variant == kVariant1)
            reference = record.m_bUpward ? ULine(Below(b, 20), b) : ULine(b, Below(b, 20));
        else
            reference = ULine(a, FootOfPoint(base, a));
        const float m = WholeDegrees(ULine(b, u).GetAngle(reference));
        const UPoint foot = FootOfPoint(base, b);
        const URect bound = p_image != nullptr ? p_image->GetImgBoundRect(img) : URect();
        const UPoint border = GetAxisLineBorderPoint(base, s, bound);
        // The angle at the foot of b tells which way u leans: above 90 degrees it points away from
        // the chosen border and the result turns negative. So m = 35 with beta = 120 gives -35,
        // while 180 keeps its sign.
        const float beta = ULine(foot, border).GetAngle(ULine(foot, u));
        add(beta > 90.0F && m != 180.0F ? -m : m, kUTA, kUnitDegree);
    }
    // The cervix and rectum distances belong to the first variant alone.
    if (e_variant != kVariant1)
        return;
    if (IsPlaced(record.m_ptCervix) && want(kCSD))
        add(distance(record.m_ptCervix), kCSD, kUnitSignedCm);
    if (IsPlaced(record.m_ptRectum) && want(kRSD))
        add(distance(record.m_ptRectum), kRSD, kUnitSignedCm);
}
