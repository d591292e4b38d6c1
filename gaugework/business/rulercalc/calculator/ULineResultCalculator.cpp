/*
 * Measures a two-anchor line in two stages. CalculateResult gives the scaled length, the circle
 * area and the depth, and adds the end points and placeholder distances when the ruler's owner
 * runs the vessel-distance operation. FinishResult repeats that and then samples the image along
 * the line for the profiles. Since the same result set is filled in both stages, the array and
 * point results are added only when not there yet.
 */
#include "ULineResultCalculator.h"

#include "TwoAnchorDrawerShapeInfo.h"
#include "UBasicControllerInterface.h"
#include "UImgParamCalculator.h"
#include "ULine.h"
#include "UMeasResult.h"
#include "URulerCalcValues.h"
#include "URulerInfo.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
constexpr const char* kReportLogger = "zuvavir.application.meas.report.dlg";
constexpr UnitType kUnitMm = 3002;
constexpr UnitType kUnitMm2 = 2003;
constexpr UnitType kUnitNone = 13000;
constexpr UnitType kUnitUm = 3005;

constexpr int32_t kLength = 15;
constexpr int32_t kCircleArea = 10;
constexpr int32_t kDepth = 31;
constexpr int32_t kGreyProfile = 16;
constexpr int32_t kSdProfile = 13;
constexpr int32_t kVelocityProfile = 14;
constexpr int32_t kStartPoint = 17;
constexpr int32_t kEndPoint = 18;

// The vessel-distance operation of the quality analysis and its results.
constexpr int32_t kQAVesselDistanceOp = 132923;
constexpr int32_t kQAEndPoints = 0;
constexpr int32_t kQADistances[] = {214, 215, 213};

TwoAnchorDrawerShapeInfo* LineRecord(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr || count < 1)
        return nullptr;
    return dynamic_cast<TwoAnchorDrawerShapeInfo*>(pp_shapes[0]);
}

bool ValidDepth(float depth)
{
    // The small tolerance lets a depth of 0, or one that rounding pushed to -1e-7, still count,
    // while a clearly negative depth such as -1 does not.
    return depth > -1e-6F;
}
} // namespace

ULineResultCalculator::ULineResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info)
{
    MeasureWithBothScales();
}

void ULineResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    TwoAnchorDrawerShapeInfo* p_record = LineRecord(pp_shapes, count);
    if (p_record == nullptr || p_record->m_pLine == nullptr)
        return;
    const ULine& line = *p_record->m_pLine;
    // Each step of the line in its own axis's scale.
    const float length = ScaledLength(line);
    if (CheckResultType(kLength))
    {
        USysLog::Instance()->Info(kReportLogger, UStrLogItem("distance scale %f", double(GetDistanceScale())));
        AddFloatResult(length, kLength, kUnitMm);
    }
    // The line is the diameter, hence pi / 4 times its square: 20 mm gives 20 * 20 * 0.7854, about
    // 314 square millimetres. Without usable scales the invalid value is added, so the result is
    // present but marked as not measured.
    if (CheckResultType(kCircleArea))
        AddFloatResult(HasUsableDistanceScales() ? length * length * 3.1415927F * 0.25F : rulercalc::kInvalidFloat,
                       kCircleArea, kUnitMm2);
    if (CheckResultType(kDepth))
        AddDepth(line);
    CheckCalcAurelMSCQAResult(*p_record);
}

void ULineResultCalculator::AddDepth(const ULine& line)
{
    // In other views the line gets no depth result, not even an invalid one.
    const MEAS_VIEW_TYPE view = GetViewType();
    if (view != MEAS_VIEW_B && view != MEAS_VIEW_M && view != MEAS_VIEW_C)
        return;
    const float start = CalcPointDepth(line.GetStart());
    const float end = CalcPointDepth(line.GetEnd());
    // The smaller depth belongs to the nearer end: 32 and 27 give 27. When only one end has a
    // valid depth that one is used, and with neither nothing is added.
    if (ValidDepth(start) && ValidDepth(end))
        AddFloatResult(std::min(start, end), kDepth, kUnitMm);
    else if (ValidDepth(end))
        AddFloatResult(end, kDepth, kUnitMm);
    else if (ValidDepth(start))
        AddFloatResult(start, kDepth, kUnitMm);
}

void ULineResultCalculator::FinishResult(DrawerShapeInfo** pp_shapes, int count)
{
    // The basic results are brought up to date before the empty check below, so a line without
    // extent still gets them but no profiles or end points.
    CalculateResult(pp_shapes, count);
    TwoAnchorDrawerShapeInfo* p_record = LineRecord(pp_shapes, count);
    if (p_record == nullptr || p_record->m_pLine == nullptr || p_record->m_pLine->IsEmpty())
        return;
    ULine& line = *p_record->m_pLine;
    const UPoint start = line.GetStart();
    const UPoint end = line.GetEnd();
    // One sample for each pixel step along the longer axis, both ends included: from (10, 10) to
    // (14, 12) the steps are 4 and 2, which gives 5 samples. The added 1 also keeps the buffers
    // from ever being empty.
    const int n_samples = std::max(std::abs(end.GetX() - start.GetX()), std::abs(end.GetY() - start.GetY())) + 1;
    UImgParamCalculator image(GetImgId());
    // A meaning must be asked for and not be in the set yet. Finishing a second time therefore
    // neither samples the image again nor adds a duplicate, but it also keeps the first profile.
    const auto wanted = [this](int32_t meaning) {
        return CheckResultType(meaning) && ResultSet().FindResult(meaning) == nullptr;
    };

    if (wanted(kGreyProfile))
    {
        // The buffer starts at zero, so a sample that the image side leaves unwritten reads as 0.
        // The other two profiles do the same.
        std::vector<int32_t> values(size_t(n_samples), 0);
        image.CalcProfData(GetImgId(), &line, values.data(), n_samples);
        ResultSet().AddResult(new UMeasResultIntArray(values.data(), n_samples, kGreyProfile, kUnitNone));
    }
    if (wanted(kSdProfile))
    {
        std::vector<float> values(size_t(n_samples), 0.0F);
        image.CalcProfileSdData(&line, values.data(), n_samples);
        ResultSet().AddResult(new UMeasResultFloatArray(values.data(), n_samples, kSdProfile, kUnitNone));
    }
    if (wanted(kVelocityProfile))
    {
        // The velocity profile needs the range of the colour scope, which is fetched only when
        // this profile is wanted.
        UFloatScope scope;
        GetVelScope(scope);
        std::vector<float> values(size_t(n_samples), 0.0F);
        image.CalcProfileVelocityData(&line, values.data(), n_samples, scope);
        ResultSet().AddResult(new UMeasResultFloatArray(values.data(), n_samples, kVelocityProfile, kUnitNone));
    }
    if (wanted(kStartPoint))
        ResultSet().AddResult(new UMeasResultPoint(start.GetX(), start.GetY(), kStartPoint, kUnitNone));
    if (wanted(kEndPoint))
        ResultSet().AddResult(new UMeasResultPoint(end.GetX(), end.GetY(), kEndPoint, kUnitNone));
}

void ULineResultCalculator::CheckCalcAurelMSCQAResult(TwoAnchorDrawerShapeInfo& shape)
{
    URulerInfo* p_info = GetRulerInfo();
    if (p_info == nullptr || p_info->m_pOwner == nullptr || shape.m_pLine == nullptr)
        return;
    // Every other operation leaves here, so ordinary distance lines get neither the end points nor
    // the placeholder distances.
    if (p_info->m_pOwner->GetMeasOpId() != kQAVesselDistanceOp)
        return;
    // CalculateResult runs again from FinishResult, so the end points are added only once.
    if (CheckResultType(kQAEndPoints) && ResultSet().FindResult(kQAEndPoints) == nullptr)
    {
        const UPoint start = shape.m_pLine->GetStart();
        const UPoint end = shape.m_pLine->GetEnd();
        // The order is x and y of the start, then x and y of the end, in pixels.
        const int32_t ends[4] = {start.GetX(), start.GetY(), end.GetX(), end.GetY()};
        ResultSet().AddResult(new UMeasResultIntArray(ends, 4, kQAEndPoints, kUnitNone));
    }
    // A distance cannot be negative, so -1 stands apart from any measured value.
    for (int32_t meaning : kQADistances)
        AddFloatResult(-1.0F, meaning, kUnitUm);
}
