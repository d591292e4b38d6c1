/*
 * Lists one spectrum velocity and its pressure gradient under several meanings. Some velocity
 * meanings depend on the ruler type: IsTypeOutput decides on them, CalculateResult asks it before
 * adding and FilterResult asks it again to remove what does not belong. Ruler type 18 accepts them
 * all.
 */
#include "UVeloResultCalculator.h"

#include "URulerInfo.h"
#include "URulerLib.h"
#include "URulerProperty.h"
#include "VeloDrawerShapeInfo.h"

#include <algorithm>

namespace
{
constexpr UnitType kUnitCmPerS = 5002;
constexpr UnitType kUnitMmHg = 4002;
constexpr UnitType kUnitDegree = 12000;
constexpr int kPlainVelocityRuler = 18;
constexpr int32_t kTypedMeanings[] = {41, 42, 43, 88};
} // namespace

UVeloResultCalculator::UVeloResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

// Looks the meaning up in the outputs that the library's property lists for the ruler type.
// Without ruler info or a property the answer is no.
bool UVeloResultCalculator::IsTypeOutput(int32_t meaning) const
{
    const URulerInfo* p_info = GetRulerInfo();
    if (p_info == nullptr)
        return false;
    const int type = static_cast<int>(p_info->m_eRulerType);
    if (type == kPlainVelocityRuler)
        return true;
    const URulerProperty* p_property = URulerLib::GetRulerProperty(type);
    if (p_property == nullptr)
        return false;
    const auto& outputs = p_property->GetOutputs();
    return std::any_of(outputs.begin(), outputs.end(),
                       [meaning](const URulerOutput& o) { return o.eMeaning == meaning; });
}

void UVeloResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const auto* p_record =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<const VeloDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_record == nullptr || p_record->m_pPoint == nullptr)
        return;
    const float v = GetSpectrumVel(*p_record->m_pPoint);
    const float g = PressureGradient(v);
    AddFloatResult(v, 32, kUnitCmPerS);
    AddFloatResult(g, 35, kUnitMmHg);
    AddFloatResult(float(GetCalibrateAngle()), 69, kUnitDegree);
    // Each accepted meaning gets the same velocity, so a type that outputs both 41 and 43 has it
    // offered under both.
    for (int32_t meaning : kTypedMeanings)
    {
        if (IsTypeOutput(meaning))
            AddFloatResult(v, meaning, kUnitCmPerS);
    }
    // These two repeat the velocity and gradient without a type test, and FilterResult does not
    // touch them because they are not among the typed meanings.
    AddFloatResult(v, 70, kUnitCmPerS);
    AddFloatResult(g, 45, kUnitMmHg);
}

// Erases typed results the ruler type does not output, however they got into the set. Without
// ruler info it leaves the set alone, although IsTypeOutput would then refuse each meaning.
void UVeloResultCalculator::FilterResult()
{
    const URulerInfo* p_info = GetRulerInfo();
    if (p_info == nullptr || static_cast<int>(p_info->m_eRulerType) == kPlainVelocityRuler)
        return;
    for (int32_t meaning : kTypedMeanings)
    {
        UMeasResult* p_found = ResultSet().FindResult(meaning);
        if (p_found != nullptr && !IsTypeOutput(meaning))
            ResultSet().EraseResult(p_found);
    }
}
