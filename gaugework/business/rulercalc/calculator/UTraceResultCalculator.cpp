#include "UTraceResultCalculator.h"

#include "TraceDrawerShapeInfo.h"
#include "UAreaCalcSteps.h"
#include "UBasicControllerInterface.h"
#include "UMeasResult.h"
#include "URulerCalcValues.h"
#include "URulerInfo.h"

#include <vector>

namespace
{
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMm2 = 2003;
constexpr UnitType kUnitUm = 3005;
constexpr UnitType kUnitNone = 13000;
constexpr UnitType kUnitPercent = 14000;

constexpr int32_t kVertices = 0;
constexpr int32_t kDensity = 5;
constexpr int32_t kPerimeter = 9;
constexpr int32_t kArea = 10;
constexpr int32_t kHistogram = 12;
constexpr int32_t kLength = 15;
constexpr int32_t kColorPercent = 184;
// Distances the quality-analysis controller fills in later.
constexpr int32_t kPlaceholders[] = {214, 215, 213};

constexpr int32_t kTraceRuler = 2;

TraceDrawerShapeInfo* TraceRecord(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return nullptr;
    return dynamic_cast<TraceDrawerShapeInfo*>(pp_shapes[0]);
}

// The vertices in drawing order without the closing one; none for fewer
// than two.
std::vector<UPoint> Vertices(const UErose& trace)
{
    const int32_t n = trace.GetPointNum();
    if (n < 2 || trace.GetPoints() == nullptr)
        return {};
    return std::vector<UPoint>(trace.GetPoints(), trace.GetPoints() + (n - 1));
}
} // namespace

UTraceResultCalculator::UTraceResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UTraceResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    TraceDrawerShapeInfo* p_record = TraceRecord(pp_shapes, count);
    if (p_record == nullptr || p_record->m_pTrace == nullptr)
        return;
    UErose& trace = *p_record->m_pTrace;
    const float scale = GetDistanceScale();
    // An area ruler closes its outline: its length is a perimeter. A
    // distance trace stays open and reports the same length as a length.
    const bool b_closed = CheckResultType(kArea) || CheckResultType(kHistogram) || CheckResultType(kPerimeter);
    // A trace whose outline holds no pixel centre (a stroke, one that
    // doubles back on itself) is no region: nothing measured over its
    // pixels is listed.
    const bool b_region = UAreaCalcSteps::TraceHoldsAPixel(trace);
    if (CheckResultType(kArea))
    {
        // The area the outline covers: the pixels its fill counts reach
        // half a pixel past it all round.
        float area = b_region ? float(UAreaCalcSteps::OutlinePixels(trace)) * scale * scale : rulercalc::kInvalidFloat;
        // The region of a vessel density lists the area it is measured over.
        if (b_region && UAreaCalcSteps::MeasuresDensity(GetRulerInfo()))
        {
            UAreaCalcSteps::Region region;
            region.fAreaMm2 = area;
            region.pOutline = &trace;
            area = UAreaCalcSteps::AreaInImage(kTraceRuler, region, GetImgId());
        }
        AddFloatResult(area, kArea, kUnitMm2);
    }
    const float length = float(trace.Perimeter()) * scale;
    if (!b_closed)
        AddFloatResult(length, kLength, kUnitMm);
    else if (ResultSet().FindResult(kPerimeter) == nullptr)
        // The perimeter goes with the area even where the list asks for the
        // length only under its open-trace meaning.
        ResultSet().AddResult(new UMeasResultFloat(length, kPerimeter, kUnitMm));
    if (CheckResultType(kColorPercent))
        AddFloatResult(b_region ? UAreaCalcSteps::ColorPixelPercent(GetImgInterface(), GetImgId(), trace)
                                : rulercalc::kInvalidFloat,
                       kColorPercent, kUnitPercent);
}

void UTraceResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    CalculateResult(pp_shapes, count);
    TraceDrawerShapeInfo* p_record = TraceRecord(pp_shapes, count);
    if (p_record == nullptr || p_record->m_pTrace == nullptr || p_record->m_pTrace->IsEmpty())
        return;
    if (CheckResultType(kHistogram) && ResultSet().FindResult(kHistogram) == nullptr &&
        UAreaCalcSteps::TraceHoldsAPixel(*p_record->m_pTrace))
        UAreaCalcSteps::AddHistogram(ResultSet(), GetImgId(), *p_record->m_pTrace);
    CheckCalcAurelMSCQAResult(*p_record);
}

void UTraceResultCalculator::CheckCalcAurelMSCQAResult(TraceDrawerShapeInfo& shape)
{
    if (shape.m_pTrace == nullptr)
        return;
    for (int32_t meaning : kPlaceholders)
        AddFloatResult(-1.0F, meaning, kUnitUm);
    const std::vector<UPoint> vertices = Vertices(*shape.m_pTrace);
    if (CheckResultType(kVertices) && ResultSet().FindResult(kVertices) == nullptr)
    {
        std::vector<int32_t> xy;
        xy.reserve(vertices.size() * 2);
        for (const UPoint& p : vertices)
        {
            xy.push_back(p.GetX());
            xy.push_back(p.GetY());
        }
        ResultSet().AddResult(new UMeasResultIntArray(xy.data(), int(xy.size()), kVertices, kUnitNone));
    }

    URulerInfo* p_info = GetRulerInfo();
    if (p_info == nullptr || p_info->m_pOwner == nullptr)
        return;
    const int32_t op = p_info->m_pOwner->GetMeasOpId();
    if (op == UAreaCalcSteps::kOpDensity)
    {
        if (CheckResultType(kDensity))
        {
            UAreaCalcSteps::Region region;
            region.vecPoints = vertices;
            region.pOutline = shape.m_pTrace;
            AddFloatResult(UAreaCalcSteps::OneRegionDensity(region, kTraceRuler, GetImgId()), kDensity, kUnitPercent);
        }
        return;
    }
    const float scale = GetDistanceScale();
    const auto region = [scale](UErose& trace, std::vector<UPoint> points) {
        UAreaCalcSteps::Region r;
        r.vecPoints = std::move(points);
        const double pixels = UAreaCalcSteps::OutlinePixels(trace);
        r.dSize = pixels;
        r.fAreaMm2 = float(pixels) * scale * scale;
        r.pOutline = &trace;
        return r;
    };
    const UAreaCalcSteps::Region first = region(*shape.m_pTrace, vertices);
    UAreaCalcSteps::Region second;
    if (shape.m_pSecondTrace != nullptr)
        second = region(*shape.m_pSecondTrace, Vertices(*shape.m_pSecondTrace));
    UAreaCalcSteps::RunTwoRegions(op, first, shape.m_pSecondTrace != nullptr ? &second : nullptr, shape.m_bShell,
                                  kTraceRuler, GetImgId(), false,
                                  [this](float v, int32_t m, UnitType u) { return AddFloatResult(v, m, u); });
}
