#include "URIResultCalculator.h"

#include "RIDrawerShapeInfo.h"
#include "URulerCalcValues.h"

#include <cmath>

namespace
{
constexpr UnitType kUnitCmPerS = 5002;
constexpr UnitType kUnitMmHg = 4002;
constexpr UnitType kUnitDegree = 12000;
constexpr UnitType kUnitNone = 13000;
constexpr float kMinDivisor = 0.01F;

bool IsPlaced(const UPoint& p)
{
    return p.GetX() != 0 || p.GetY() != 0;
}
} // namespace

URIResultCalculator::URIResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void URIResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const float invalid = rulercalc::kInvalidFloat;
    AddFloatResult(float(GetCalibrateAngle()), 69, kUnitDegree);
    const auto* p_record =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<const RIDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_record == nullptr)
        return;
    const UPoint systolic = p_record->m_aPoints[0];
    const UPoint diastolic = p_record->m_aPoints[1];

    float d = 0.0F;
    if (IsPlaced(systolic))
    {
        d = GetSpectrumVel(systolic);
        AddFloatResult(d, 33, kUnitCmPerS);
        AddFloatResult(d, 41, kUnitCmPerS);
    }
    if (!IsPlaced(systolic) || !IsPlaced(diastolic))
        return;
    const float e = GetSpectrumVel(diastolic);
    AddFloatResult(e, 34, kUnitCmPerS);

    const bool both_valid = IsValidValue(d) && IsValidValue(e);
    const bool d_divides = std::fabs(d) > kMinDivisor;
    const bool e_divides = std::fabs(e) > kMinDivisor;
    float ri = invalid;
    float s_over_d = invalid;
    float d_over_s = invalid;
    if (both_valid)
    {
        if (d_divides)
        {
            ri = std::fabs(d - e) / std::fabs(d);
            // D/S needs only a systolic velocity to divide by: an
            // end-diastolic velocity of 0 gives 0, not an invalid value.
            d_over_s = std::fabs(e / d);
        }
        if (e_divides)
            s_over_d = std::fabs(d / e);
    }
    if (d_divides)
        AddFloatResult(ri, 29, kUnitNone);
    if (e_divides)
        AddFloatResult(s_over_d, 30, kUnitNone);
    AddFloatResult(e, 42, kUnitCmPerS);
    AddFloatResult(e, 43, kUnitCmPerS);
    if (d_divides)
        AddFloatResult(ri, 53, kUnitNone);
    if (e_divides)
        AddFloatResult(s_over_d, 50, kUnitNone);
    if (d_divides)
        AddFloatResult(d_over_s, 51, kUnitNone);
    // The peak gradient is the systolic velocity's alone.
    AddFloatResult(PressureGradient(d), 45, kUnitMmHg);
}

void URIResultCalculator::FilterResult()
{
    for (int32_t meaning : {42, 43, 44})
    {
        UMeasResult* p_found = ResultSet().FindResult(meaning);
        if (p_found == nullptr)
            continue;
        ResultSet().EraseResult(p_found);
        // The diastolic values are unknown until the second point is placed.
        if (meaning != 44)
            ResultSet().AddResult(new UMeasResultFloat(rulercalc::kInvalidFloat, meaning, kUnitCmPerS));
    }
}
