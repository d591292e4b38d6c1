#include "URectangleResultCalculator.h"

#include "DrawerShapeInfo.h"
#include "UAreaCalcSteps.h"
#include "URectangle.h"

#include <cstdlib>
#include <optional>

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMm2 = 2003;

constexpr int32_t kWidth = 0;
constexpr int32_t kHeight = 1;
constexpr int32_t kArea = 10;
constexpr int32_t kHistogram = 12;

// The rectangle of the record's two corners; none without them or when
// it is empty.
std::optional<URectangle> RectangleOf(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1 || pp_shapes[0] == nullptr || pp_shapes[0]->m_vecPoints.size() < 2)
        return std::nullopt;
    const std::vector<UPoint>& corners = pp_shapes[0]->m_vecPoints;
    URectangle rect(corners[0], corners[1]);
    if (rect.IsEmpty())
        return std::nullopt;
    return rect;
}
} // namespace

URectangleResultCalculator::URectangleResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info)
{
}

void URectangleResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    const std::optional<URectangle> rect = RectangleOf(pp_shapes, count);
    if (!rect)
        return;
    const float scale = GetDistanceScale();
    const float w = float(std::abs(rect->Right() - rect->Left())) * scale;
    const float h = float(std::abs(rect->Bottom() - rect->Top())) * scale;
    AddFloatResult(w, kWidth, kUnitMm);
    AddFloatResult(h, kHeight, kUnitMm);
    AddFloatResult(w * h, kArea, kUnitMm2);
}

void URectangleResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    CalculateResult(pp_shapes, count);
    std::optional<URectangle> rect = RectangleOf(pp_shapes, count);
    if (rect && CheckResultType(kHistogram) && ResultSet().FindResult(kHistogram) == nullptr)
        UAreaCalcSteps::AddHistogram(ResultSet(), GetImgId(), *rect);
}
