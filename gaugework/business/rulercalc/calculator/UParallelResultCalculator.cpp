#include "UParallelResultCalculator.h"

#include "ParallelDrawerShapeInfo.h"
#include "UCommonAlgm.h"
#include "ULine.h"
#include "UMeasImgInterface.h"
#include "URulerCalcValues.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitSignedCm = 24001;

// The gap meanings, by gap number.
constexpr int32_t kGapMeanings[] = {0, 1, 2, 3, 87};
constexpr int32_t kSignedDistance = 127;
constexpr int kVolumeView = 5;
// The beam direction that puts a line on the negative side.
constexpr int kNegativeDirection = 2;
} // namespace

UParallelResultCalculator::UParallelResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UParallelResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return;
    const auto* p_record = dynamic_cast<ParallelDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr)
        return;
    const int n = std::clamp(p_record->m_nPointNum, 0, ParallelDrawerShapeInfo::s_nMaxLines);
    UPoint points[ParallelDrawerShapeInfo::s_nMaxLines];
    std::copy(p_record->m_aPoints, p_record->m_aPoints + n, points);
    UCommonAlgm::SortPoints(points, n);

    const float scale = GetDistanceScale();
    for (int j = 1; j < n && j - 1 < int(std::size(kGapMeanings)); ++j)
    {
        const float gap = std::fabs(points[j].DistanceTo(points[0]) - points[j - 1].DistanceTo(points[0]));
        AddFloatResult(gap * scale, kGapMeanings[j - 1], kUnitMm);
    }

    if (!CheckResultType(kSignedDistance) || n < 2 || !p_record->m_bBSD)
        return;
    const float distance = points[1].DistanceTo(points[0]);
    float value = distance * scale * 0.1F;
    if (!(points[0] == points[1]) && int(GetViewType()) != kVolumeView)
    {
        // The side is judged along the line from the reference point to the
        // first line, or to the second when the reference lies on the first.
        const UPoint& reference = p_record->m_ptReference;
        ULine line(reference, reference == points[0] ? points[1] : points[0]);
        int direction = -1;
        UMeasImgInterface* p_img = GetImgInterface();
        if (p_img != nullptr && p_img->GetBImgSoundDirectOfLine(GetImgId(), direction, line))
            value = direction == kNegativeDirection ? -value : value;
        else
            value = float(rulercalc::kUnknownSide);
    }
    AddFloatResult(value, kSignedDistance, kUnitSignedCm);
}
