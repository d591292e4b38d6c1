/*
 * Splits one flat ruler result set into consecutive groups and labels each result with the output
 * item of its place in the group. HandleRulerResult sends with the size of the whole set, not the
 * number of outputs, because the set can hold several groups. HandlePrimitiveResult then fills the
 * entries by walking the set once and moving the group start forward.
 */
#include "UKeenFLCRulerController.h"

#include "UMeasControllerResult.h"
#include "UMeasResultConvertor.h"
#include "UMeasResultSet.h"

#include <algorithm>

namespace
{
constexpr int kKeenFLCResult = 26524;
// A result of this data type closes the group of one follicle.
constexpr int kKeenFLCGroupEnd = 14;
constexpr int32_t kKeenFLCMinOutputs = 2;
} // namespace

UKeenFLCRulerController::UKeenFLCRulerController(UObject* p_parent, int32_t n_ruler_id, int16_t n_channel,
                                                 RULER_TYPE e_ruler_type, int32_t n_output_count,
                                                 const UMeasResult::VALUE_MEANING* p_outputs)
    : URulerController(p_parent, n_ruler_id, n_channel, e_ruler_type, n_output_count, p_outputs, 0)
{
}

UKeenFLCRulerController::~UKeenFLCRulerController() = default;

void UKeenFLCRulerController::HandleRulerResult(const UMeasResultSet& result_set)
{
    SendResults(kKeenFLCResult, result_set, result_set.GetResultCount());
}

void UKeenFLCRulerController::HandlePrimitiveResult(const UMeasResultSet& result_set,
                                                    UMeasControllerResult* p_results, int32_t n_count)
{
    const int32_t n_outputs = GetOutputCount();
    if (p_results == nullptr || n_outputs < kKeenFLCMinOutputs)
        return;
    // The array may be shorter than the set (stable results size it by the
    // output list): entries beyond it are not written.
    const int32_t n_fill = std::min(n_count, result_set.GetResultCount());
    int32_t n_group_start = 0;
    for (int32_t i = 0; i < n_fill; ++i)
    {
        UMeasControllerResult& result = p_results[i];
        result.m_nRulerId = GetRulerId();
        result.m_nScanMode = result_set.GetScanMode();
        result.m_bTemporary = result_set.GetTempResultState();
        const UMeasResult* p_source = result_set.GetResult(i);
        // A null result keeps its place in the group, so the results after it still get their own
        // output items.
        if (p_source == nullptr)
            continue;
        // A group without a closing result ends when the outputs run out: with 3 outputs, indexes
        // 0 to 2 fill items 0 to 2 and index 3 starts again at item 0.
        if (i - n_group_start >= n_outputs)
            n_group_start = i;
        result.m_bHasValue = true;
        result.m_nOutputItem = static_cast<int16_t>(GetOutputItem(i - n_group_start));
        result.m_nUnit = p_source->GetUnitType();
        // The entry owns its value, so the previous one is freed before the pointer is replaced.
        delete result.m_pValue;
        result.m_pValue = UMeasResultConvertor::CreateValueFromResult(p_source);
        // A closing result may come early: if index 1 closes the group, index 2 takes output item
        // 0 again.
        if (p_source->GetDataType() == kKeenFLCGroupEnd)
            n_group_start = i + 1;
    }
}
