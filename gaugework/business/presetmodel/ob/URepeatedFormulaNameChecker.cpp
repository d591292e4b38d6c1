/*
 * Looks a proposed formula name up in author lists that other objects fill in on request, and
 * builds the id of a new formula. Both checks go through IsNameInList and differ only in the
 * receiver and message they use.
 */
#include "URepeatedFormulaNameChecker.h"

#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UGACalculator.h"
#include "UMeasDefManagerEx.h"
#include "UOBPresetDataInterface.h"
#include "UObAuthorList.h"
#include "UPresetModelUtil.h"

#include <algorithm>
#include <cstring>

bool URepeatedFormulaNameChecker::IsNameInList(int n_receiver, int n_msg, int n_item_id, const char* sz_name)
{
    // A null name counts as not taken, and no message is sent.
    if (sz_name == nullptr)
        return false;
    UObAuthorList list;
    list.nMeasId = n_item_id;
    UPresetModelUtil::Send(n_receiver, n_msg, 0, &list);
    // The count comes from the receiver, so it is clamped to the array before it is used as an
    // index; a count of 0 starts at -1 and skips the loop.
    for (int32_t i = std::clamp(list.nCount, 0, UObAuthorList::s_nMaxAuthors) - 1; i >= 0; --i)
        if (std::strcmp(list.arrAuthors[i].szAuthorName, sz_name) == 0)
            return true;
    return false;
}

bool URepeatedFormulaNameChecker::CheckSystemFormula(int n_item_id, int n_system_msg, int, const char*,
                                                     const char* sz_name, const char*)
{
    // The old name is not looked at, so a formula's own unchanged name matches if the list holds
    // it.
    return IsNameInList(UGACalculator::s_nObjectId, n_system_msg, n_item_id, sz_name);
}

bool URepeatedFormulaNameChecker::CheckCustomFormula(int n_item_id, int, int n_custom_msg, const char*,
                                                     const char* sz_name, const char*)
{
    // The list belongs to the preset pages; one that comes back empty means
    // no conflict.
    return IsNameInList(UOBPresetDataInterface::s_nFormulaPageId, n_custom_msg, n_item_id, sz_name);
}

std::string URepeatedFormulaNameChecker::GenerateNewFormulaId(int n_item_id, const char* sz_name, bool b_ga)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasItemDefEx* p_item = p_defs->GetItemById(n_item_id);
    if (p_item == nullptr)
        return {};
    // With unique name "X" and formula name "Abc", a GA formula gets "X_GA_Abc".
    std::string str_id = p_defs->GetMeasItemUniquename(p_item);
    if (p_item->IsCustom())
    {
        if (const char* sz_guid = p_defs->FindGuidFromId(n_item_id))
            str_id = sz_guid;
        else
            UException::Assert("false", "", __FILE__, __LINE__);
    }
    return str_id + (b_ga ? "_GA_" : "_FG_") + (sz_name != nullptr ? sz_name : "");
}
