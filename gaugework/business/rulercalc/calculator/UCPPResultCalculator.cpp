#include "UCPPResultCalculator.h"

#include "EllipseDrawerShapeInfo.h"
#include "TraceDrawerShapeInfo.h"
#include "UAreaCalcSteps.h"
#include "UException.h"
#include "URectangle.h"
#include "URulerInfo.h"

#include <cstdlib>

namespace
{
constexpr UnitType kUnitCm = 3001;
constexpr UnitType kUnitCm2 = 2002;
constexpr UnitType kUnitNone = 13000;
constexpr UnitType kUnitPercent = 14000;

constexpr int32_t kWidth = 0;
constexpr int32_t kHeight = 1;
constexpr int32_t kArea = 10;
constexpr int32_t kColorPercent = 184;
constexpr int32_t kCentreX = 189;
constexpr int32_t kCentreY = 190;

constexpr int32_t kTraceType = 153;
constexpr int32_t kRectangleType = 154;
constexpr int32_t kEllipseType = 158;

DrawerShapeInfo* FirstRecord(DrawerShapeInfo** pp_shapes, int count)
{
    return pp_shapes == nullptr || count < 1 ? nullptr : pp_shapes[0];
}
} // namespace

UCPPResultCalculator::UCPPResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UCPPResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const URulerInfo* p_info = GetRulerInfo();
    const int32_t type = p_info == nullptr ? -1 : static_cast<int32_t>(p_info->m_eRulerType);
    switch (type)
    {
    case kTraceType:
        CalculateTraceResult(pp_shapes, count);
        break;
    case kRectangleType:
        CalculateRectangleResult(pp_shapes, count);
        break;
    case kEllipseType:
        CalculateEllipseResult(pp_shapes, count);
        break;
    default:
        ZUF_ASSERT(false);
        break;
    }
}

void UCPPResultCalculator::CalculateTraceResult(DrawerShapeInfo** pp_shapes, int count)
{
    auto* p_record = dynamic_cast<TraceDrawerShapeInfo*>(FirstRecord(pp_shapes, count));
    if (p_record == nullptr || p_record->m_pTrace == nullptr)
        return;
    // These rulers measure in centimetres.
    const float c = GetDistanceScale() / 10.0F;
    UErose& trace = *p_record->m_pTrace;
    // The area the outline covers, as the ellipse and the rectangle list
    // theirs.
    AddFloatResult(float(UAreaCalcSteps::OutlinePixels(trace)) * c * c, kArea, kUnitCm2);
    if (CheckResultType(kColorPercent))
        AddFloatResult(UAreaCalcSteps::ColorPixelPercent(GetImgInterface(), GetImgId(), trace), kColorPercent,
                       kUnitPercent);
}

void UCPPResultCalculator::CalculateRectangleResult(DrawerShapeInfo** pp_shapes, int count)
{
    DrawerShapeInfo* p_record = FirstRecord(pp_shapes, count);
    if (p_record == nullptr || p_record->m_vecPoints.size() < 2)
        return;
    // The two-corner form sorts the corners.
    URectangle rect(p_record->m_vecPoints[0], p_record->m_vecPoints[1]);
    if (rect.IsEmpty())
        return;
    const float c = GetDistanceScale() / 10.0F;
    const float w = float(std::abs(rect.Right() - rect.Left())) * c;
    const float h = float(std::abs(rect.Bottom() - rect.Top())) * c;
    AddFloatResult(w, kWidth, kUnitCm);
    AddFloatResult(h, kHeight, kUnitCm);
    AddFloatResult(w * h, kArea, kUnitCm2);
    AddFloatResult(float((rect.Left() + rect.Right()) / 2), kCentreX, kUnitNone);
    AddFloatResult(float((rect.Top() + rect.Bottom()) / 2), kCentreY, kUnitNone);
    if (CheckResultType(kColorPercent))
        AddFloatResult(UAreaCalcSteps::ColorPixelPercent(GetImgInterface(), GetImgId(), rect), kColorPercent,
                       kUnitPercent);
}

void UCPPResultCalculator::CalculateEllipseResult(DrawerShapeInfo** pp_shapes, int count)
{
    auto* p_record = dynamic_cast<EllipseDrawerShapeInfo*>(FirstRecord(pp_shapes, count));
    if (p_record == nullptr || p_record->m_pEllipse == nullptr || p_record->m_pEllipse->IsEmpty())
        return;
    UEllipse& ellipse = *p_record->m_pEllipse;
    const float c = GetDistanceScale() / 10.0F;
    const float w = ellipse.ALength() * c;
    const float h = ellipse.BLength() * c;
    const ULine axis = ellipse.GetA();
    AddFloatResult(w * 3.14159265F * h * 0.25F, kArea, kUnitCm2);
    AddFloatResult(w, kWidth, kUnitCm);
    AddFloatResult(h, kHeight, kUnitCm);
    AddFloatResult(float((axis.GetStart().GetX() + axis.GetEnd().GetX()) / 2), kCentreX, kUnitNone);
    AddFloatResult(float((axis.GetStart().GetY() + axis.GetEnd().GetY()) / 2), kCentreY, kUnitNone);
    if (CheckResultType(kColorPercent))
        AddFloatResult(UAreaCalcSteps::ColorPixelPercent(GetImgInterface(), GetImgId(), ellipse), kColorPercent,
                       kUnitPercent);
}
