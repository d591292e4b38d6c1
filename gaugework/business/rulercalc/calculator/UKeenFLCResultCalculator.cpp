/*
 * Writes a flat run of four results for each follicle straight into the result set, so two
 * follicles give eight. Nothing but their order ties the results to a follicle.
 */
#include "UKeenFLCResultCalculator.h"

#include "KeenFLCDrawerShapeInfo.h"
#include "UMeasResult.h"

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitNone = 13000;
constexpr int32_t kFirstDiameter = 0;
constexpr int32_t kSecondDiameter = 1;
constexpr int32_t kColor = 2;
constexpr int32_t kNumber = 3;
} // namespace

UKeenFLCResultCalculator::UKeenFLCResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UKeenFLCResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const auto* p_record =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<const KeenFLCDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_record == nullptr)
        return;
    const float scale = GetDistanceScale();
    UMeasResultSet& set = ResultSet();
    for (const KeenFLCDrawerShapeInfo::Follicle& follicle : p_record->m_vecFollicles)
    {
        // The constructor is used instead of AddFloatResult because the same four meanings repeat
        // for every follicle and none may drop out.
        set.AddResult(new UMeasResultFloat(float(follicle.nNumber), kNumber, kUnitNone));
        set.AddResult(new UMeasResultFloat(follicle.firstLine.Length() * scale, kFirstDiameter, kUnitMm));
        set.AddResult(new UMeasResultFloat(follicle.secondLine.Length() * scale, kSecondDiameter, kUnitMm));
        // The colour has to stay last, since it closes the follicle for the reader.
        set.AddResult(new UMeasResultUnSignedInt(follicle.nColor, kColor, 0));
    }
}
