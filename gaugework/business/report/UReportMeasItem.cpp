/*
 * Finds the formula names that apply to a measurement item and derives the item type from whether
 * there are any. GetAllFormulaString first classifies the id through GetReportItemType, then sends
 * it to one of three sources: the fetal-weight table, the corrected-circumference tables, or the
 * GA author lookup. The author lookup gathers candidates from the calculator's table library and
 * by message, then keeps those whose table exists. SetPackType uses the resulting count alone and
 * discards the names.
 */
#include "UReportMeasItem.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UEFWDefManager.h"
#include "UException.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UHCCACCDefManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasRegionMng.h"
#include "UOBACCFormulaInfo.h"
#include "UOBFWFormulaInfo.h"
#include "UOBHCCFormulaInfo.h"
#include "UOBTableManager.h"
#include "UObAuthorList.h"
#include "UObTableItem.h"
#include "UObject.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Patient-information items carry these ids.
constexpr int32_t kFirstPatientItem = 1024;
// Both ends belong to the range: 1024 and 1058 are patient items, 1059 is not. The node type range
// below is inclusive too.
constexpr int32_t kLastPatientItem = 1058;
constexpr int32_t kFirstItemNode = 20;
constexpr int32_t kLastItemNode = 27;

// Message parameters are integers, so pointers travel in this form; the pointed-to object must
// outlive the call.
long long Address(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }
} // namespace

UReportMeasItem::UReportMeasItem(int32_t n_id) : UReportSingleItem(n_id) { SetItemTypeValue(s_nMeasItemType); }

UReportMeasItem::~UReportMeasItem() = default;

// Outside the obstetric regions the item type is left as it was. The lookup uses the line's own
// id, so the id must be right before this is called.
void UReportMeasItem::SetPackType(int32_t n_pack_type)
{
    if (!UMeasRegionMng::IsOBAppRegion(static_cast<MEAS_PACK_TYPE>(n_pack_type)))
        return;
    std::vector<std::string> vec_scratch;
    const int32_t n_count = GetAllFormulaString(GetId(), vec_scratch);
    SetItemTypeValue(n_count != 0 ? s_nFormulaItemType : s_nNoFormulaItemType);
}

UReportMeasItem::ReportMeasItemType UReportMeasItem::GetReportItemType(int32_t n_item_id)
{
    // Patient ids are settled by range alone, before the definition manager is asked.
    if (n_item_id >= kFirstPatientItem && n_item_id <= kLastPatientItem)
        return RPT_ITEM_PATIENT;
    UMeasDefManagerEx* p_manager = UMeasDefManagerEx::GetInstance();
    UPersistDAGData* p_node = p_manager != nullptr ? p_manager->SearchNode(n_item_id) : nullptr;
    // A missing manager, an unfound id and a node type outside 20 to 27 all end as unknown, which
    // gives the caller no formula names.
    if (p_node == nullptr || p_node->GetNodeType() < kFirstItemNode || p_node->GetNodeType() > kLastItemNode)
        return RPT_ITEM_UNKNOWN;
    const auto* p_item = dynamic_cast<const UBaseMeasItemDefEx*>(p_node);
    if (p_item == nullptr)
        return RPT_ITEM_UNKNOWN;
    // The type is tested as bits, and the measured bit wins: a type of 6 carries both 2 and 4 and
    // answers RPT_ITEM_MEAS.
    if ((p_item->GetType() & RPT_ITEM_MEAS) != 0)
        return RPT_ITEM_MEAS;
    if ((p_item->GetType() & RPT_ITEM_CALC) != 0)
        return RPT_ITEM_CALC;
    return RPT_ITEM_UNKNOWN;
}

int32_t UReportMeasItem::GetAllFormulaString(int32_t n_item_id, std::vector<std::string>& vec_names)
{
    const ReportMeasItemType e_type = GetReportItemType(n_item_id);
    if (e_type != RPT_ITEM_MEAS && e_type != RPT_ITEM_CALC)
        return 0;
    // The two special families are picked out first; whatever is left goes to the general author
    // lookup.
    if (UEFWDefManager::IsEFWResult(n_item_id))
        return GetEFWFormulaName(n_item_id, vec_names);
    if (UHCCACCDefManager::IsHCCACCResult(n_item_id))
        return GetHCCACCFormulaName(n_item_id, vec_names);
    return GetMeasFormulaStrings(n_item_id, vec_names);
}

int32_t UReportMeasItem::GetEFWFormulaName(int32_t n_item_id, std::vector<std::string>& vec_names)
{
    if (!UEFWDefManager::IsEFWResult(n_item_id))
        UException::Assert("UEFWDefManager::IsEFWResult(nItemId)", "", __FILE__, __LINE__);
    UOBFWFormulaInfo::Iterator it;
    while (it.Next())
        vec_names.emplace_back(it.NameWithParam());
    // Counts the whole list, not just what was added: two names already present plus five new ones
    // answer 7. Pass an empty list to get the item's own count.
    return static_cast<int32_t>(vec_names.size());
}

int32_t UReportMeasItem::GetHCCACCFormulaName(int32_t n_item_id, std::vector<std::string>& vec_names)
{
    if (!UHCCACCDefManager::IsHCCACCResult(n_item_id))
        UException::Assert("UHCCACCDefManager::GetInstance()->IsHCCACCResult(nItemId)", "", __FILE__, __LINE__);
    // The author column of the matching table supplies the names; an id matching neither constant
    // adds nothing and answers the size the list already had.
    if (n_item_id == UHCCACCDefManager::s_nACcItemId)
    {
        for (const auto& row : UOBACCFormulaInfo::m_accNamePairs)
            vec_names.emplace_back(row.szAuthor);
    }
    else if (n_item_id == UHCCACCDefManager::s_nHCcItemId)
    {
        for (const auto& row : UOBHCCFormulaInfo::m_hccNamePairs)
            vec_names.emplace_back(row.szAuthor);
    }
    return static_cast<int32_t>(vec_names.size());
}

// Collects candidate authors into one local record, then filters them into the list. Without a
// calculator the library step is skipped, but the message is still sent.
int32_t UReportMeasItem::GetMeasFormulaStrings(int32_t n_item_id, std::vector<std::string>& vec_names)
{
    UObAuthorList authors;
    authors.nMeasId = n_item_id;
    authors.nCount = 0;
    if (UGACalculator* p_calc = UGACalculatorMng::GetInstance()->GetCalculator())
    {
        UOBTableManager* p_lib = p_calc->GetObTableLib();
        if (p_lib == nullptr)
            UException::Assert("m_pObTableLib", "", __FILE__, __LINE__);
        else
        {
            // All three lookups work on the same count and array.
            p_lib->GetVetAuthor(n_item_id, authors.nCount, authors.arrAuthors);
            p_lib->GetAuthorListFromGACustomTable(n_item_id, authors.nCount, authors.arrAuthors);
            p_lib->GetObCustomFormulaList(UObTableItem::GA_TABLE, n_item_id, authors.nCount, authors.arrAuthors,
                                          true);
        }
    }
    UObject sender(nullptr, 0);
    // The record is a local variable, so the message has to be synchronous: the receiver must be
    // finished with it before this function goes on.
    sender.SendSyncMessage(UGACalculator::s_nObjectId, UGACalculator::MSG_GET_GA_FORMULA_LIST, 1, Address(&authors));

    vec_names.clear();
    const bool b_efw = UEFWDefManager::IsEFWResult(n_item_id);
    // Bounds the loop by the array's capacity, should the count be larger.
    const int32_t n_count = std::min(authors.nCount, UObAuthorList::s_nMaxAuthors);
    for (int32_t i = 0; i < n_count; ++i)
    {
        UObAuthorDesc& author = authors.arrAuthors[i];
        const long long n_exists = sender.SendSyncMessage(UGACalculator::s_nObjectId,
                                                          UGACalculator::MSG_IS_AUTHOR_TABLE_EXIST, 0,
                                                          Address(author.szAuthorId));
        // An author without a table is left out, unless the item is a fetal-weight result, which
        // keeps them all.
        if (n_exists != 0 || b_efw)
            vec_names.emplace_back(NLSTranslate(author.szAuthorName));
    }
    // This is the unfiltered count: with five authors of whom two have tables, the list holds two
    // names and the answer is 5.
    return authors.nCount;
}
