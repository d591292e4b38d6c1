/*
 * Classifies report items and translates formula names into ids. Item kinds come from the
 * measurement definitions, apart from a fixed id range for patient information. For measured and
 * calculated items, one routine gathers authors as names or as ids, and a name is resolved by
 * matching the two lists position by position. Fetal-weight and HCC/ACC names go straight to their
 * own formula classes.
 */
#include "URptMeasDataUtility.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UEFWDefManager.h"
#include "UException.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UHCCACCDefManager.h"
#include "UMeasDefManagerEx.h"
#include "UOBACCFormulaInfo.h"
#include "UOBFWFormulaInfo.h"
#include "UOBHCCFormulaInfo.h"
#include "UOBTableManager.h"
#include "UObAuthorList.h"
#include "UObTableItem.h"
#include "UObject.h"

#include <cstdint>

namespace
{
constexpr int kGACalculator = 2466;
constexpr int kMsgTableExists = 26377;
constexpr int32_t kCorrectedHCItem = 110559;

// Gives null both when there is no definition manager and when the manager finds no item, so
// callers need a single check.
UBaseMeasItemDefEx* RptItemDef(int32_t n_item_id)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs != nullptr ? p_defs->GetItemById(n_item_id) : nullptr;
}

// Asks the calculator by message whether the author has a table; the id's address travels as a
// 64-bit integer, and any answer but 0 means yes.
bool TableExists(const char* sz_author_id)
{
    UObject sender;
    return sender.SendSyncMessage(kGACalculator, kMsgTableExists, 0,
                                  static_cast<int64_t>(reinterpret_cast<intptr_t>(sz_author_id))) != 0;
}
} // namespace

bool URptMeasDataUtility::IsMeasItem(int32_t n_item_id)
{
    UBaseMeasItemDefEx* p_item = RptItemDef(n_item_id);
    return p_item != nullptr && p_item->IsMeasItem();
}

ITEM_TYPE URptMeasDataUtility::GetItemType(int32_t n_item_id)
{
    // The patient range, both ends included, is tested first, so these ids never reach the
    // definition lookup.
    if (n_item_id >= 1024 && n_item_id <= 1058)
        return ITEM_TYPE_PATIENT;
    UBaseMeasItemDefEx* p_item = RptItemDef(n_item_id);
    if (p_item == nullptr)
        return ITEM_TYPE_OTHER;
    if (p_item->IsMeasItem())
        return ITEM_TYPE_MEAS;
    if (p_item->IsCalcItem())
        return ITEM_TYPE_CALC;
    return ITEM_TYPE_OTHER;
}

// Both list forms go through here, so names and ids are filtered alike and keep the same order.
// The list is emptied before anything can fail.
int32_t URptMeasDataUtility::CollectAuthors(int32_t n_item_id, bool b_names, std::vector<std::string>& vec_out)
{
    vec_out.clear();
    UGACalculator* p_calc = UGACalculatorMng::GetInstance()->GetCalculator();
    UOBTableManager* p_lib = p_calc != nullptr ? p_calc->GetObTableLib() : nullptr;
    if (p_lib == nullptr)
    {
        UException::Assert("m_pObTableLib", "", __FILE__, __LINE__);
        return 0;
    }
    UObAuthorList authors;
    authors.nMeasId = n_item_id;
    // The three calls share one count and one array, so the authors of all three sources end up in
    // a single list.
    p_lib->GetVetAuthor(n_item_id, authors.nCount, authors.arrAuthors);
    p_lib->GetAuthorListFromGACustomTable(n_item_id, authors.nCount, authors.arrAuthors);
    p_lib->GetObCustomFormulaList(UObTableItem::GA_TABLE, n_item_id, authors.nCount, authors.arrAuthors, true);
    // Fetal-weight results keep all their listed authors, since the table check applies only to
    // other items.
    const bool b_fetal_weight = UEFWDefManager::IsEFWResult(n_item_id);
    // The second bound keeps the index inside the fixed author array even if the count is larger.
    for (int32_t i = 0; i < authors.nCount && i < UObAuthorList::s_nMaxAuthors; ++i)
    {
        UObAuthorDesc& author = authors.arrAuthors[i];
        if (!b_fetal_weight && !TableExists(author.szAuthorId))
            continue;
        if (b_names)
        {
            const char* sz = NLSTranslate(author.szAuthorName);
            vec_out.emplace_back(sz != nullptr ? sz : "");
        }
        else
            vec_out.emplace_back(author.szAuthorId);
    }
    // Skipped authors still count: with five listed and one lacking its table, the list holds four
    // entries and the result is 5.
    return authors.nCount;
}

int32_t URptMeasDataUtility::GetMeasFormulaStrings(int32_t n_item_id, std::vector<std::string>& vec_names)
{
    return CollectAuthors(n_item_id, true, vec_names);
}

int32_t URptMeasDataUtility::GetMeasFormulaIds(int32_t n_item_id, std::vector<std::string>& vec_ids)
{
    return CollectAuthors(n_item_id, false, vec_ids);
}

int32_t URptMeasDataUtility::GetAllFormulaString(int32_t n_item_id, std::vector<std::string>& vec_names)
{
    const ITEM_TYPE e_type = GetItemType(n_item_id);
    // The fetal-weight test lets such a result through even when its definition makes it neither
    // measured nor calculated.
    if (e_type == ITEM_TYPE_MEAS || e_type == ITEM_TYPE_CALC || UEFWDefManager::IsEFWResult(n_item_id))
        return GetMeasFormulaStrings(n_item_id, vec_names);
    return 0;
}

std::string URptMeasDataUtility::GetMeasFormulaIdFromName(int32_t n_item_id, const std::string& str_name)
{
    std::vector<std::string> vec_ids;
    std::vector<std::string> vec_names;
    GetMeasFormulaIds(n_item_id, vec_ids);
    GetMeasFormulaStrings(n_item_id, vec_names);
    // Names and ids are paired by position, so lists of unequal length cannot be matched and give
    // an empty id.
    if (vec_ids.size() != vec_names.size())
    {
        UException::Assert("arrFormulaId.size()==arrFormulaName.size()", "", __FILE__, __LINE__);
        return std::string();
    }
    // When two authors share a display name, the first one listed wins.
    for (size_t i = 0; i < vec_names.size(); ++i)
        if (vec_names[i] == str_name)
            return vec_ids[i];
    return std::string();
}

std::string URptMeasDataUtility::GetEFWFormulaIdFromName(int32_t n_item_id, const std::string& str_name)
{
    // A failed check is reported, and the lookup by name still follows.
    if (!UEFWDefManager::IsEFWResult(n_item_id))
        UException::Assert("UEFWDefManager::IsEFWResult(n_item_id)", "", __FILE__, __LINE__);
    const char* sz_id = UOBFWFormulaInfo::GetIdByName(str_name.c_str());
    return sz_id != nullptr ? std::string(sz_id) : std::string();
}

std::string URptMeasDataUtility::GetHCCACCFormulaIdFromName(int32_t n_item_id, const std::string& str_name)
{
    if (!UHCCACCDefManager::IsHCCACCResult(n_item_id))
        UException::Assert("UHCCACCDefManager::IsHCCACCResult(n_item_id)", "", __FILE__, __LINE__);
    // Item 110559 looks in the HCC formulas, any other item in the ACC ones.
    const char* sz_id = n_item_id == kCorrectedHCItem ? UOBHCCFormulaInfo::GetIdByName(str_name.c_str())
                                                       : UOBACCFormulaInfo::GetIdByName(str_name.c_str());
    return sz_id != nullptr ? std::string(sz_id) : std::string();
}
