/*
 * Lists the velocity and pressure gradient of two spectrum marks, the first mark before the
 * second, with the calibration angle between them. The quotient of the two is not worked out here.
 * A record that was passed but holds no mark ends the listing at its place, so a second one of
 * that kind leaves the first three results in the set.
 */
#include "UVeloRatioResultCalculator.h"

#include "UException.h"
#include "URulerCalcValues.h"
#include "VeloDrawerShapeInfo.h"

namespace
{
constexpr UnitType kUnitCmPerS = 5002;
constexpr UnitType kUnitMmHg = 4002;
constexpr UnitType kUnitDegree = 12000;

// The record at the index when the caller passed one; null else.
const VeloDrawerShapeInfo* RecordAt(DrawerShapeInfo** pp_shapes, int count, int index)
{
    // Only the upper bound is tested, so the index must not be negative; the callers here pass 0
    // and 1.
    if (pp_shapes == nullptr || index >= count)
        return nullptr;
    return dynamic_cast<const VeloDrawerShapeInfo*>(pp_shapes[index]);
}
} // namespace

UVeloRatioResultCalculator::UVeloRatioResultCalculator(URulerInfo* p_ruler_info)
    : URulerResultCalculator(p_ruler_info)
{
}

void UVeloRatioResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const float invalid = rulercalc::kInvalidFloat;
    // A wrong count is reported, and the code below still copes with it: with one valid record,
    // meanings 84 and 85 are worked out from the invalid velocity.
    if (pp_shapes == nullptr || count != 2)
        UException::Assert("n_info_num == 2", "", __FILE__, __LINE__);
    const bool has_first = pp_shapes != nullptr && count > 0;
    const bool has_second = pp_shapes != nullptr && count > 1;
    const VeloDrawerShapeInfo* p_first = RecordAt(pp_shapes, count, 0);
    // A first record without a mark: nothing is measured yet.
    if (has_first && (p_first == nullptr || p_first->m_pPoint == nullptr))
        return;
    const float v = p_first != nullptr ? GetSpectrumVel(*p_first->m_pPoint) : invalid;
    AddFloatResult(v, 32, kUnitCmPerS);
    AddFloatResult(PressureGradient(v), 35, kUnitMmHg);
    AddFloatResult(float(GetCalibrateAngle()), 69, kUnitDegree);
    const VeloDrawerShapeInfo* p_second = RecordAt(pp_shapes, count, 1);
    if (has_second && (p_second == nullptr || p_second->m_pPoint == nullptr))
        return;
    const float w = p_second != nullptr ? GetSpectrumVel(*p_second->m_pPoint) : invalid;
    AddFloatResult(w, 84, kUnitCmPerS);
    AddFloatResult(PressureGradient(w), 85, kUnitMmHg);
}
