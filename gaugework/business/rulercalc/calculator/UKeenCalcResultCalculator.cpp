/*
 * Turns one outlined-region record into results, going from the parts that need only the lines to
 * those that need the outline and then the image. Each stage returns early when its input is
 * missing, so what was added before stays. Lengths are scaled once from pixels, the area twice.
 */
#include "UKeenCalcResultCalculator.h"

#include "KeenCalcDrawerShapeInfo.h"
#include "UMeasImgInterface.h"

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMm2 = 2003;
constexpr UnitType kUnitNone = 13000;
constexpr int32_t kFirstDiameter = 0;
constexpr int32_t kSecondDiameter = 1;
constexpr int32_t kCircumference = 9;
constexpr int32_t kArea = 10;
constexpr int32_t kMeanGray = 212;
// What the mean grey level holds when the image side writes nothing.
constexpr float kUnansweredGray = 10.0F;
} // namespace

UKeenCalcResultCalculator::UKeenCalcResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info)
{
}

void UKeenCalcResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    auto* p_record =
        (pp_shapes != nullptr && count > 0) ? dynamic_cast<KeenCalcDrawerShapeInfo*>(pp_shapes[0]) : nullptr;
    if (p_record == nullptr)
        return;
    const float scale = GetDistanceScale();
    // An empty line gives no diameter at all rather than a zero one.
    if (!p_record->m_firstLine.IsEmpty())
        AddFloatResult(p_record->m_firstLine.Length() * scale, kFirstDiameter, kUnitMm);
    if (!p_record->m_secondLine.IsEmpty())
        AddFloatResult(p_record->m_secondLine.Length() * scale, kSecondDiameter, kUnitMm);
    UErose* p_outline = p_record->m_pOutline;
    if (p_outline == nullptr || p_outline->IsEmpty())
        return;
    // An area takes the scale squared: 200 pixels at 0.1 mm per pixel are 200 * 0.1 * 0.1 = 2
    // square millimetres.
    if (CheckResultType(kArea))
        AddFloatResult(float(p_outline->Area()) * scale * scale, kArea, kUnitMm2);
    AddFloatResult(float(p_outline->Perimeter()) * scale, kCircumference, kUnitMm);
    if (!CheckResultType(kMeanGray))
        return;
    int16_t* p_lines = nullptr;
    int n_lines = 0;
    p_outline->GetFillLine(p_lines, n_lines);
    float mean = 0.0F;
    // An outline without fill lines reports 0. With fill lines the value starts at 10 and stays
    // there when no image interface exists to overwrite it.
    if (n_lines > 0)
    {
        mean = kUnansweredGray;
        if (UMeasImgInterface* p_image = GetImgInterface(); p_image != nullptr)
            p_image->CalcKeenCalcMeanGray(GetImgId(), p_lines, n_lines, mean);
    }
    AddFloatResult(mean, kMeanGray, kUnitNone);
}
