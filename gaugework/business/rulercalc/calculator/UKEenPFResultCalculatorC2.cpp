/*
 * Hands the one landmark record to UKEenPFCalcSteps::Calculate as variant 2. Image, scale, the
 * check for wanted meanings and the adding of results all come from the base class.
 */
#include "UKEenPFResultCalculatorC2.h"

#include "KeenPFDrawerShapeInfo.h"
#include "UException.h"
#include "UKEenPFCalcSteps.h"

UKEenPFResultCalculatorC2::UKEenPFResultCalculatorC2(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info)
{
}

void UKEenPFResultCalculatorC2::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const int n_info_num = pp_shapes != nullptr ? count : 0;
    ZUF_ASSERT(n_info_num == 1);
    // A null array counts as zero records, so the first element is read only when there is one.
    const auto* p_record = n_info_num > 0 ? dynamic_cast<const KeenPFDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_record == nullptr)
        return;
    UKEenPFCalcSteps::Calculate(
        UKEenPFCalcSteps::kVariant2, *p_record, GetImgInterface(), GetImgId(), GetDistanceScale(),
        [this](int32_t meaning) { return CheckResultType(meaning); },
        [this](float value, int32_t meaning, UnitType unit) { AddFloatResult(value, meaning, unit); });
}
