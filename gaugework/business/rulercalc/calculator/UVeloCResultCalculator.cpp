/*
 * Reads the colour velocity at the record's point and corrects it for the angle to the scan line.
 * CalculateResult and FinishResult differ only in the record fields they take that angle from;
 * both hand it to AddResults, which samples the velocity and lists the angle and the corrected
 * value.
 */
#include "UVeloCResultCalculator.h"

#include "UCommonAlgm.h"
#include "UException.h"
#include "UImgParamCalculator.h"
#include "URulerCalcValues.h"
#include "VeloCDrawerShapeInfo.h"

#include <cmath>

namespace
{
constexpr UnitType kUnitCmPerS = 5002;
constexpr UnitType kUnitDegree = 12000;

const VeloCDrawerShapeInfo* FirstRecord(DrawerShapeInfo** pp_shapes, int count)
{
    return (pp_shapes != nullptr && count > 0) ? dynamic_cast<const VeloCDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
}
} // namespace

UVeloCResultCalculator::UVeloCResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

float UVeloCResultCalculator::CorrectForAngle(float velocity, float angle_deg)
{
    // Near 90 degrees the cosine vanishes and the quotient would be noise.
    if (!IsCorrectableAngle(angle_deg))
        return rulercalc::kInvalidFloat;
    // A velocity of 50 cm/s at 60 degrees becomes 50 / 0.5 = 100 cm/s.
    return float(double(velocity) / AngleCosine(angle_deg));
}

// Does not test the range itself, so a caller that divides by the result must check
// IsCorrectableAngle first. At 80 degrees the cosine is about 0.174, which already enlarges a
// velocity nearly six times.
double UVeloCResultCalculator::AngleCosine(float angle_deg)
{
    const float radians = float(double(angle_deg) * 3.14159265 / 180.0);
    return double(std::fabs(std::cos(radians)));
}

void UVeloCResultCalculator::AddResults(const VeloCDrawerShapeInfo& record, float angle)
{
    UFloatScope scope;
    GetVelScope(scope);
    const float u = UImgParamCalculator(GetImgId()).CalcColorVel(record.m_point, scope);
    AddFloatResult(angle, 4, kUnitDegree);
    // The angle is listed before this test, so it stays in the set even when it is out of range
    // and the velocity cannot be corrected.
    if (!IsCorrectableAngle(angle))
        UException::Assert("f_vel_angle >=0 && f_vel_angle < 81", "", __FILE__, __LINE__);
    AddFloatResult(CorrectForAngle(u, angle), 28, kUnitCmPerS);
}

void UVeloCResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const VeloCDrawerShapeInfo* p_record = FirstRecord(pp_shapes, count);
    if (p_record == nullptr)
        return;
    const int16_t inclination = UCommonAlgm::CalcuateInclination(p_record->m_nCursorAngle, p_record->m_scanLine);
    AddResults(*p_record, UCommonAlgm::CalcVecAngle(float(inclination)));
}

void UVeloCResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    const VeloCDrawerShapeInfo* p_record = FirstRecord(pp_shapes, count);
    if (p_record == nullptr)
        return;
    // Finishing uses the cursor and scan line angles stored for it in the record, where
    // CalculateResult passes the scan line itself.
    const int16_t inclination =
        UCommonAlgm::CalculateInclination(p_record->m_nFinishCursorAngle, p_record->m_nFinishScanLineAngle);
    AddResults(*p_record, UCommonAlgm::CalcVecAngle(float(inclination)));
}
