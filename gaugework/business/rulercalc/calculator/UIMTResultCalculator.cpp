/*
 * Takes the drawer's value array, scales the lengths and adds seven results regardless of what the
 * ruler lists. The part of a pixel lost in truncating one value is added back to two of them.
 */
#include "UIMTResultCalculator.h"

#include "IMTDrawerShapeInfo.h"
#include "UMeasResult.h"

#include <cmath>
#include <cstdint>

namespace
{
bool IsValid(float value)
{
    // NaN fails both comparisons and so counts as invalid too.
    return value > -1e15F && value < 1e15F;
}

// Truncated toward zero and wrapped to 16 bits; what cannot be a number of
// pixels counts as none.
int16_t Whole16(float value)
{
    if (!IsValid(value))
        return 0;
    // Going through 64 bits keeps the first conversion in range; 40000 then wraps to -25536.
    return static_cast<int16_t>(static_cast<int64_t>(std::trunc(value)));
}
} // namespace

UIMTResultCalculator::UIMTResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UIMTResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return;
    const auto* p_record = dynamic_cast<IMTDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr)
        return;
    const float* c = p_record->m_afValues;
    const float m = GetDistanceScale();
    const float k = IsValid(c[0]) ? m : 1.0F;
    const float q = float(Whole16(m > 0.0F ? c[7] / m : c[7]));
    // With c[7] = 2.6 and m = 0.5, 5.2 pixels truncate to 5 and leave a rest of 0.1.
    const float rest = c[7] - q * m;

    const auto add = [this](float value, int32_t meaning, UnitType unit, bool b_zero_invalid) {
        if (b_zero_invalid && !IsValid(value))
            value = 0.0F;
        ResultSet().AddResult(new UMeasResultFloat(value, meaning, unit));
    };
    add(k * c[0], 0, 3002, true);
    add(k * c[1], 1, 3002, true);
    add(k * c[2], 2, 3002, true);
    const float fourth = k * c[3];
    // A value of practically zero stays without the rest.
    add(std::fabs(fourth) > 1e-6F ? fourth + rest : fourth, 3, 3002, false);
    add(k * c[4], 75, 3002, true);
    add(m * c[6] + rest, 15, 3002, true);
    add(c[5], 76, 13000, true);
}
