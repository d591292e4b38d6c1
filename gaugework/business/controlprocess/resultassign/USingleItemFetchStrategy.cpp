/*
 * Turns measured records into results of a target op. Fetch runs two passes that share one
 * candidate list: GetSourceResult pairs records with the source op's results and tags each with a
 * type and unit, then GetMatchedResult walks the target op's results and lets each claim a
 * candidate. Claimed candidates are appended to vec_matched, which is not cleared first, so
 * callers can collect over several calls. The passes must run in this order, because matching
 * reads only the tagged candidates and not the raw records.
 */
#include "USingleItemFetchStrategy.h"

#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasResultAssignTool.h"

#include <string>

namespace
{
struct Descriptor
{
    int32_t nItemId = -1;
    int32_t nType = 0;
};

std::vector<Descriptor> DescriptorsOf(UBaseMeasOpDef* p_op)
{
    // A null op gives an empty list, so its loop in either pass simply does nothing. A result
    // without a target item is kept under id -1.
    std::vector<Descriptor> vec_results;
    if (p_op == nullptr)
        return vec_results;
    UMeasOpDef::OpResult it(p_op, false);
    while (it.Next())
        vec_results.push_back({it.CurrTarget() == nullptr ? -1 : it.CurrTarget()->GetNodeId(), it.CurrentType()});
    return vec_results;
}

bool Contains(const std::string& str_text, const char* sz_part) { return str_text.find(sz_part) != std::string::npos; }

std::string NameOf(int32_t n_id)
{
    const char* sz_name = UMeasDefManagerEx::GetInstance()->GetUniqueNameById(n_id);
    // Building a std::string from a null pointer is undefined, so an id without a name becomes an
    // empty string, which contains none of the searched parts.
    return sz_name == nullptr ? std::string() : std::string(sz_name);
}
} // namespace

void USingleItemFetchStrategy::Fetch(std::vector<UUnivMeasData>& vec_records, std::vector<UUnivMeasData>& vec_matched)
{
    std::vector<UMatchedInfo> vec_candidates;
    GetSourceResult(vec_candidates, vec_records);
    GetMatchedResult(vec_candidates, vec_matched);
}

void USingleItemFetchStrategy::GetSourceResult(std::vector<UMatchedInfo>& vec_candidates,
                                               const std::vector<UUnivMeasData>& vec_records)
{
    for (const Descriptor& result : DescriptorsOf(m_pSrcOpDef))
    {
        for (const UUnivMeasData& record : vec_records)
        {
            // The first valid record of an item wins. If the source op lists item 7 twice, with
            // types 0 and 3, only the first listing makes a candidate, of type 0.
            if (!record.m_bValid || record.m_nItemId != result.nItemId || IsFetched(vec_candidates, result.nItemId))
                continue;
            UMatchedInfo info;
            info.m_nUnit = UMeasResultAssignTool::GetUnitType(result.nItemId);
            info.m_nResultType = result.nType;
            info.m_nItemId = result.nItemId;
            info.m_stData = record;
            vec_candidates.push_back(info);
            break;
        }
    }

    // Volume-flow records bring their inputs along as candidates of fixed
    // kinds.
    bool b_flow = false;
    for (const UUnivMeasData& record : vec_records)
    {
        const std::string str_name = NameOf(record.m_nItemId);
        b_flow = b_flow || Contains(str_name, ".VolFlow") || Contains(str_name, "TAMEAN") ||
                 Contains(str_name, "TAMAX");
    }
    if (!b_flow)
        return;
    // Taken before the loop below appends, so only items found by the first pass are skipped;
    // several records of one item can still each become a candidate here.
    const size_t n_direct = vec_candidates.size();
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    for (const UUnivMeasData& record : vec_records)
    {
        bool b_taken = false;
        for (size_t i = 0; i < n_direct; ++i)
            b_taken = b_taken || vec_candidates[i].m_nItemId == record.m_nItemId;
        UBaseMeasItemDefEx* p_item = p_manager->GetItemById(record.m_nItemId);
        if (b_taken || p_item == nullptr)
            continue;
        const std::string str_name = p_manager->GetMeasItemUniquename(p_item);
        int32_t n_type = -1;
        // The order of the tests decides: a name holding both "Area" and "TAMAX" gets type 10. A
        // name with none of the three parts keeps -1 and is dropped.
        if (Contains(str_name, "Area"))
            n_type = 10;
        else if (Contains(str_name, "TAMAX"))
            n_type = 44;
        else if (Contains(str_name, "TAMEAN"))
            n_type = 54;
        if (n_type < 0)
            continue;
        UMatchedInfo info;
        // This pass takes the unit from the record's first value, not from the item as the first
        // pass does.
        info.m_nUnit = record.m_vecData.empty() ? 0 : record.m_vecData.front().m_nUnit;
        info.m_nResultType = n_type;
        info.m_nItemId = record.m_nItemId;
        info.m_stData = record;
        vec_candidates.push_back(info);
    }
}

bool USingleItemFetchStrategy::IsFetched(const std::vector<UMatchedInfo>& vec_candidates, int32_t n_item_id) const
{
    for (const UMatchedInfo& info : vec_candidates)
    {
        if (info.m_nItemId == n_item_id)
            return true;
    }
    return false;
}

void USingleItemFetchStrategy::GetMatchedResult(std::vector<UMatchedInfo>& vec_candidates,
                                                std::vector<UUnivMeasData>& vec_matched)
{
    const bool b_custom_target = m_pDstOpDef != nullptr && m_pDstOpDef->IsCustomOp();
    for (const Descriptor& result : DescriptorsOf(m_pDstOpDef))
    {
        const int32_t n_unit = UMeasResultAssignTool::GetUnitType(result.nItemId);
        for (UMatchedInfo& info : vec_candidates)
        {
            // m_bMatched keeps one candidate from serving two target results: with two equal
            // target results and candidates A and B, the first takes A and the second B.
            if (!UMeasResultAssignTool::IsSameUnitType(n_unit, info.m_nUnit) || info.m_bMatched ||
                !IsSameType(result.nType, info.m_nResultType))
                continue;
            // Two volume-flow items can agree in type and unit and still differ in kind, so their
            // names are compared as well. A custom target op accepts either kind.
            if (!b_custom_target && IsVolFlow(result.nItemId, info.m_nItemId) &&
                !IsSameVolFlowType(result.nItemId, info.m_nItemId))
                continue;
            ModifyMeasResultInfoProcess(m_pController, m_pDstOpDef, info.m_stData, result.nItemId, m_nSeqIndex);
            info.m_bMatched = true;
            vec_matched.push_back(info.m_stData);
            break;
        }
    }
}

// Types 4 and 143 stand in for each other both ways. The last rule works one way and only for an
// LV target op: a source of type 15 fits a target of type 0, but a source of 0 does not fit a
// target of 15.
bool USingleItemFetchStrategy::IsSameType(int32_t n_dst_type, int32_t n_src_type)
{
    if (n_dst_type == n_src_type)
        return true;
    if ((n_dst_type == 4 && n_src_type == 143) || (n_dst_type == 143 && n_src_type == 4))
        return true;
    return m_pDstOpDef != nullptr && UMeasDefFacade::IsLVOp(m_pDstOpDef->GetNodeId()) && n_src_type == 15 &&
           n_dst_type == 0;
}

bool USingleItemFetchStrategy::IsVolFlow(int32_t n_dst_item, int32_t n_src_item)
{
    return Contains(NameOf(n_dst_item), ".VolFlow") && Contains(NameOf(n_src_item), ".VolFlow");
}

bool USingleItemFetchStrategy::IsSameVolFlowType(int32_t n_dst_item, int32_t n_src_item)
{
    // Comparing the two answers accepts a pair where both names hold ".TAMEAN" or neither does.
    return Contains(NameOf(n_dst_item), ".TAMEAN") == Contains(NameOf(n_src_item), ".TAMEAN");
}
