/*
 * Measures how far up to four landmark points lie from a reference line. Points 1 to 3 give plain
 * distances in mm; point 0 gives a distance in signed cm, and only when that meaning is an output.
 * SignedDistance takes the sign from the image side, which tells how a line runs relative to the
 * sound.
 */
#include "UUnitedLineResultCalculator.h"

#include "UException.h"
#include "UMeasImgInterface.h"
#include "URulerCalcValues.h"
#include "UnitedLineDrawerShapeInfo.h"

#include <algorithm>

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitSignedCm = 24001;
constexpr int32_t kSignedDistance = 127;
constexpr int16_t kAuxLength = 30;
// The image side's code for a line running against the sound.
constexpr int kAgainstSound = 2;

// The origin stands for a point not set yet. One coordinate other than zero is enough, so (0, 40)
// counts as placed.
bool IsPlaced(const UPoint& p)
{
    return p.GetX() != 0 || p.GetY() != 0;
}
} // namespace

UUnitedLineResultCalculator::UUnitedLineResultCalculator(URulerInfo* p_ruler_info)
    : URulerResultCalculator(p_ruler_info)
{
}

// Draws a helper line through the point, finds where it crosses the reference line, and asks the
// image side for the sound direction of the piece from the crossing to the point.
float UUnitedLineResultCalculator::SignedDistance(const UPoint& point, ULine ref_line)
{
    const float b = ref_line.DistanceTo(point);
    // Where a rotated image turns depth sideways, the side of the line is
    // looked for along x.
    ULine aux(point, UPoint(point.GetX(), int16_t(point.GetY() + kAuxLength)));
    UMeasImgInterface* p_image = GetImgInterface();
    const MEAS_VIEW_TYPE view = GetViewType();
    if ((view == MEAS_VIEW_B || view == MEAS_VIEW_C) && p_image != nullptr)
    {
        const int rotation = p_image->GetBImgRoatation(GetImgId());
        if (rotation == 90 || rotation == 270)
            aux = ULine(point, UPoint(int16_t(point.GetX() + kAuxLength), point.GetY()));
    }
    const UPoint cross = ref_line.GetCrossPoint(aux);
    float sign = 1.0F;
    // At 0.5 or less from the line, before scaling, and in the volume view, no side is asked for
    // and the distance stays positive.
    if (view != MEAS_VIEW_VOLUME && b > 0.5F)
    {
        int direction = -1;
        ULine towards(cross, point);
        // With no image side or no answer the bare marker is returned, neither scaled nor signed.
        if (p_image == nullptr || !p_image->GetBImgSoundDirectOfLine(GetImgId(), direction, towards))
            return float(rulercalc::kUnknownSide);
        sign = direction == kAgainstSound ? -1.0F : 1.0F;
    }
    // The factor 0.1 turns mm into cm: 50 pixels at 0.2 mm each, against the sound, give -1.0 cm.
    return b * GetDistanceScale() * sign * 0.1F;
}

void UUnitedLineResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const auto* p_record =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<const UnitedLineDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_record == nullptr || p_record->m_pRefLine == nullptr || p_record->m_vecPoints.empty() ||
        p_record->m_nPointNum <= 0)
        return;
    const int32_t n_point_num = p_record->m_nPointNum;
    ZUF_ASSERT(n_point_num <= 4);
    // A longer claim still comes with at most four points; nothing past
    // them is the record's.
    const size_t n_points = std::min({size_t(n_point_num), size_t(UnitedLineDrawerShapeInfo::s_nMaxPoints),
                                      p_record->m_vecPoints.size()});
    const ULine& ref_line = *p_record->m_pRefLine;
    const float scale = GetDistanceScale();
    // The index is also the meaning of the result, so an unplaced point leaves a gap: with only 1
    // and 3 placed, meanings 1 and 3 are listed.
    for (size_t i = 1; i < n_points; ++i)
    {
        const UPoint& p = p_record->m_vecPoints[i];
        if (IsPlaced(p))
            AddFloatResult(ref_line.DistanceTo(p) * scale, int32_t(i), kUnitMm);
    }
    const UPoint& first = p_record->m_vecPoints[0];
    if (CheckResultType(kSignedDistance) && IsPlaced(first))
        AddFloatResult(SignedDistance(first, ref_line), kSignedDistance, kUnitSignedCm);
}
