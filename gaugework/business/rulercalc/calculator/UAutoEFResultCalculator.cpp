#include "UAutoEFResultCalculator.h"

#include "UDiscCalcSteps.h"
#include "UException.h"
#include "UMeasImgInterface.h"
#include "UMeasResult.h"
#include "UObject.h"

#include <cstdint>

namespace
{
constexpr UnitType kUnitBpm = 11000;
constexpr int32_t kHeartRate = 21;

constexpr int32_t kLayerId = 2469;
constexpr int32_t kMsgBViewImages = 26174;

constexpr int kSliceSets34 = 0;
constexpr int kSliceSets12 = 1;

// The second phase wins when both carry the flag.
const AutoEFEndoDrawerShapeInfo::Phase* PhaseWith(const AutoEFEndoDrawerShapeInfo& record,
                                                 bool AutoEFEndoDrawerShapeInfo::Phase::*p_flag)
{
    if (record.m_aPhases[1].*p_flag)
        return &record.m_aPhases[1];
    if (record.m_aPhases[0].*p_flag)
        return &record.m_aPhases[0];
    return nullptr;
}
} // namespace

UAutoEFResultCalculator::UAutoEFResultCalculator(URulerInfo* p_ruler_info) : URulerResultCalculator(p_ruler_info) {}

void UAutoEFResultCalculator::CalculateResult(DrawerShapeInfo** pp_shapes, int count)
{
    if (pp_shapes == nullptr)
        return;
    if (count != 1)
        UException::Assert("n_info_num == 1", "", __FILE__, __LINE__);
    if (count < 1)
        return;
    const auto* p_record = dynamic_cast<AutoEFEndoDrawerShapeInfo*>(pp_shapes[0]);
    if (p_record == nullptr)
        return;
    const AutoEFEndoDrawerShapeInfo::Phase* p_ed = PhaseWith(*p_record, &AutoEFEndoDrawerShapeInfo::Phase::bED);
    const AutoEFEndoDrawerShapeInfo::Phase* p_es = PhaseWith(*p_record, &AutoEFEndoDrawerShapeInfo::Phase::bES);

    // The layer writes the ids of its B views, the second only with two.
    UGUID a_ids[2];
    UGUID* a_id_ptrs[2] = {&a_ids[0], &a_ids[1]};
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(kLayerId, kMsgBViewImages, 0, static_cast<long long>(reinterpret_cast<intptr_t>(a_id_ptrs)));

    UMeasImgInterface* p_img = GetImgInterface();
    if (p_img == nullptr)
        return;
    const float scale = GetDistanceScale();
    switch (p_img->GetAutoEFSliceType(a_ids[0]))
    {
    case kSliceSets34:
        CalcSimpsonResults(3, scale, p_ed, count);
        CalcSimpsonResults(4, scale, p_es, count);
        break;
    case kSliceSets12:
        CalcSimpsonResults(1, scale, p_ed, count);
        CalcSimpsonResults(2, scale, p_es, count);
        break;
    default:
        break;
    }
    if (p_img->AutoEFTrackingSuccess(a_ids[0]) && CheckResultType(kHeartRate) &&
        ResultSet().FindResult(kHeartRate) == nullptr)
    {
        int rate = 0;
        if (p_img->GetAutoEFPhysioHeartRate(rate))
            ResultSet().AddResult(new UMeasResultHR(rate, 1, kHeartRate, kUnitBpm));
    }
}

void UAutoEFResultCalculator::CalcSimpsonResults(int n_simpson_index, float scale,
                                                 const AutoEFEndoDrawerShapeInfo::Phase* p_phase, int count)
{
    if (count != 1)
        UException::Assert("n_info_num == 1", "", __FILE__, __LINE__);
    if (n_simpson_index < 1 || n_simpson_index > 4)
    {
        UException::Assert("nSimpsonIndex >= 1 && nSimpsonIndex <= 4", "", __FILE__, __LINE__);
        return;
    }
    if (count < 1 || p_phase == nullptr || p_phase->vecSegWidths.empty())
        return;
    UDiscCalcSteps::AddResults(ResultSet(), GetRulerInfo(), p_phase->vecSegWidths.data(),
                               static_cast<int>(p_phase->vecSegWidths.size()), p_phase->lineAxis, scale,
                               UDiscCalcSteps::SetOf(n_simpson_index), false);
}
