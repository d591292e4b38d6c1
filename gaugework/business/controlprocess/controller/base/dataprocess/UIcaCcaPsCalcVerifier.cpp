/*
 * Gathers the two variables of a ratio, each by its own rule for the distance category, and
 * refuses any other item. For one item all four distances compete and the largest value wins; for
 * the other, the distance is first read off the stored records and then used to select the value.
 * Both paths end in the same check, after which the qualifier of the record used is kept for the
 * caller.
 */
#include "UIcaCcaPsCalcVerifier.h"

#include "UDataStrategyBase.h"
#include "UException.h"

namespace
{
constexpr int32_t kIcaItem = 110638;
constexpr int32_t kCcaItem = 110619;
constexpr int32_t kDistFar = 1;
constexpr int32_t kDistNone = 4;
} // namespace

bool UIcaCcaPsCalcVerifier::PrepareValueForOneVar(const Variable& var, const UCalcDataCond& cond,
                                                  UCalcDataParam& param, std::vector<UGUID>& sources)
{
    std::vector<UMeasDBData> vec_data;
    if (var.GetId() == kIcaItem)
    {
        // The condition's index is not passed on here; it applies to the CCA value only.
        if (!GetMaxIcaMeasData(vec_data, var.GetId(), cond.pQualifier, sources))
            return false;
    }
    else if (var.GetId() == kCcaItem)
    {
        // The condition's qualifier is const and serves the other variable too, so the distance is
        // set on a copy.
        UMeasQualifier qualifier = CopyQualifier(cond.pQualifier);
        qualifier.SetValueByCategory(QUAL_DIST, GetLatestCcaDistQualifier(var.GetId(), cond.pQualifier));
        UMeasDBData data;
        if (!GetMeasValue(data, var.GetId(), &qualifier, cond.nIndex))
            return false;
        AppendSources(data, sources);
        vec_data.push_back(data);
    }
    else
    {
        ZUF_ASSERT(false);
        return false;
    }
    if (!CheckAndSetVarTable(vec_data, var, param))
        return false;
    // Written only after the value was accepted, and parsed from the stored record, so it carries
    // that record's own distance rather than the requested one.
    param.mapQualifier[var.GetId()] = ParseRecordQualifier(vec_data.front());
    return true;
}

bool UIcaCcaPsCalcVerifier::GetMaxIcaMeasData(std::vector<UMeasDBData>& vec_data, int32_t n_item_id,
                                              const UMeasQualifier* p_qualifier, std::vector<UGUID>& sources)
{
    std::vector<UMeasQualifier> vec_qualifiers;
    for (int32_t n_dist = kDistFar; n_dist <= kDistNone; ++n_dist)
    {
        vec_qualifiers.push_back(CopyQualifier(p_qualifier));
        vec_qualifiers.back().SetValueByCategory(QUAL_DIST, n_dist);
    }
    return GetLargestMeasValue(vec_data, n_item_id, vec_qualifiers, sources);
}

int32_t UIcaCcaPsCalcVerifier::GetLatestCcaDistQualifier(int32_t n_item_id, const UMeasQualifier* p_qualifier)
{
    std::vector<UMeasDBData> vec_all;
    if (m_pDefaultStrategy != nullptr)
        m_pDefaultStrategy->GetMeasDataById(n_item_id, &vec_all);
    // The candidate strategy is asked only when the default one returns no record of the item,
    // whichever side those records belong to.
    if (vec_all.empty() && m_pCandidateStrategy != nullptr)
        m_pCandidateStrategy->GetMeasDataById(n_item_id, &vec_all);
    const int32_t n_side = CopyQualifier(p_qualifier).GetLocationQualifier();
    int32_t n_dist = kDistFar;
    for (const UMeasDBData& data : vec_all)
    {
        if (data.GetIndex() < 0)
            continue;
        const UMeasQualifier stored = ParseRecordQualifier(data);
        // Each match overwrites the one before, so the last in list order decides: same-side
        // distances 2, 3 and then 1 give 1.
        if (stored.GetLocationQualifier() == n_side)
            n_dist = stored.GetValueByCategory(QUAL_DIST);
    }
    return n_dist;
}
