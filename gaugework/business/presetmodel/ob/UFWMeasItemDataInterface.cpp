/*
 * Loads, edits and stores the fetal-weight items and their three parameters through
 * UOBPresetInfoQuery, and offers the built-in formulas for each item. Saving reaches beyond its
 * own list: the correction chosen for HCc or ACc also decides the formula of the same item in the
 * GA and FG lists, and these are updated before the FW list is written. LoadMeasItems and
 * LoadParam must run before a save, since the save writes whatever the members hold.
 */
#include "UFWMeasItemDataInterface.h"

#include "UEFWDefManager.h"
#include "UHCCACCDefManager.h"
#include "UOBACCFormulaInfo.h"
#include "UOBFWFormulaInfo.h"
#include "UOBHCCFormulaInfo.h"
#include "UOBPresetInfoQuery.h"
#include "UPresetModelUtil.h"

#include <algorithm>

namespace
{
template <size_t N>
bool Holds(const int32_t (&a_ids)[N], int n_id)
{
    return std::find(std::begin(a_ids), std::end(a_ids), n_id) != std::end(a_ids);
}

// Gives the entry of an item in a list of the formula preset object the
// formula that goes with a corrected-circumference formula.
void PropagateFormula(int n_item_id, const char* sz_formula, int (*get)(UOBPresetInfoQuery::ItemList&),
                      void (*set)(const UOBPresetInfoQuery::ItemList&))
{
    // The getter and setter handle the whole list, so it is read, changed in one entry and written
    // back; writing only the changed entry would lose the other items.
    UOBPresetInfoQuery::ItemList vec_items;
    get(vec_items);
    auto it = std::find_if(vec_items.begin(), vec_items.end(),
                           [&](const Ob_Formula_Item& e) { return e.nMeasId == n_item_id; });
    if (it == vec_items.end())
    {
        vec_items.push_back({n_item_id, "", true, false});
        // push_back may move the elements and invalidate the old iterator, so it is taken again
        // from the end.
        it = std::prev(vec_items.end());
    }
    // A null formula id clears the entry instead of keeping its earlier formula; assigning null
    // directly to a std::string would be undefined behaviour.
    it->strAuthorId = sz_formula != nullptr ? sz_formula : "";
    set(vec_items);
}
} // namespace

void UFWMeasItemDataInterface::GetHeadWidthArray(short n_width, short* p_widths, short& n_count, char** p_captions)
{
    // Either array may be null, but n_count is set in every case, so a caller can ask for the
    // count alone. An array that is given needs room for two entries.
    if (p_widths != nullptr)
    {
        p_widths[0] = 120;
        p_widths[1] = static_cast<short>(n_width - 55);
    }
    n_count = 2;
    if (p_captions != nullptr)
    {
        p_captions[0] = const_cast<char*>(UPresetModelUtil::TranslateKey("Display"));
        p_captions[1] = const_cast<char*>(UPresetModelUtil::TranslateKey("Item Name"));
    }
}

void UFWMeasItemDataInterface::GetStandardFormulaDesc(AuthorDescList& vec_desc, int n_item_id, int)
{
    // The unnamed message id plays no part here: the lists come from built-in definitions. Entries
    // are added to vec_desc without clearing it first.
    if (Holds(UEFWDefManager::m_sEFWItemId, n_item_id))
    {
        UOBFWFormulaInfo::Iterator it;
        while (it.Next())
            AppendDesc(vec_desc, it.Id(), it.Name());
        return;
    }
    if (n_item_id == UHCCACCDefManager::s_nHCcItemId)
        for (const UHCCACCDefDescription& row : UHCCACCDefManager::m_sHCCDefDescription)
            AppendDesc(vec_desc, row.szFormulaId, row.szFormulaKey);
    else if (n_item_id == UHCCACCDefManager::s_nACcItemId)
        for (const UHCCACCDefDescription& row : UHCCACCDefManager::m_sACCDefDescription)
            AppendDesc(vec_desc, row.szFormulaId, row.szFormulaKey);
}

void UFWMeasItemDataInterface::GetStandardFormulaDesc(AuthorDescList& vec_desc, int n_item_id)
{
    GetStandardFormulaDesc(vec_desc, n_item_id, s_nMsgEFWList);
}

void UFWMeasItemDataInterface::InitUIDesc()
{
    using D = UAddFormulaUIDesc;
    m_UIDesc.AddUIDesc(D::ADD_NEW_TABLE, UPresetModelUtil::TranslateKey("Add New OB FG Table"));
    m_UIDesc.AddUIDesc(D::CREATE_EMPTY_TABLE, UPresetModelUtil::TranslateKey("Create an Empty OB GA Table"));
    m_UIDesc.AddUIDesc(D::ADD_FORMULA, UPresetModelUtil::TranslateKey("Add an OB FG Formula"));
    m_UIDesc.AddUIDesc(D::IMPORT_TABLE_OR_FORMULA, UPresetModelUtil::TranslateKey("Import an OB FG Table or Formula"));
    m_UIDesc.AddUIDesc(D::COPY_TABLE_OR_FORMULA,
                       UPresetModelUtil::TranslateKey("Copy an Existing OB GA Table or Formula"));
    m_UIDesc.AddUIDesc(D::TABLE_CAPTION, UPresetModelUtil::TranslateKey("OB FG Table"));
}

void UFWMeasItemDataInterface::LoadMeasItems() { UOBPresetInfoQuery::GetFWMeasItem(m_vecItems); }

void UFWMeasItemDataInterface::LoadParam()
{
    m_nFwUnitMode = UOBPresetInfoQuery::GetFWUnitMode();
    m_nFwGpFormula = UOBPresetInfoQuery::GetFWGPFormula();
    m_nFwGpType = UOBPresetInfoQuery::GetFWGPType();
}

void UFWMeasItemDataInterface::SaveDefaultFormulaAndParam()
{
    for (const Ob_Formula_Item& item : m_vecItems)
    {
        // Items other than the corrected circumferences have no counterpart to update.
        if (!Holds(UHCCACCDefManager::m_sHCCACCItemId, item.nMeasId))
            continue;
        PropagateFormula(item.nMeasId, UHCCACCDefManager::GetGAFormulaId(item.strAuthorId.c_str()),
                         &UOBPresetInfoQuery::GetGAMeasItem, &UOBPresetInfoQuery::SetGAMeasItem);
        PropagateFormula(item.nMeasId, UHCCACCDefManager::GetFGFormulaId(item.strAuthorId.c_str()),
                         &UOBPresetInfoQuery::GetFGMeasItem, &UOBPresetInfoQuery::SetFGMeasItem);
    }
    UOBPresetInfoQuery::SetFWMeasItem(m_vecItems);
    UOBPresetInfoQuery::SetFWUnitMode(m_nFwUnitMode);
    UOBPresetInfoQuery::SetFWGPFormula(m_nFwGpFormula);
    UOBPresetInfoQuery::SetFWGPType(m_nFwGpType);
}

void UFWMeasItemDataInterface::SetNotDisplayItems(const std::vector<int>& vec_hidden)
{
    // Every flag is set anew, so an earlier hidden state does not survive; an empty list shows all
    // items.
    for (Ob_Formula_Item& item : m_vecItems)
        item.IsDisplay = std::find(vec_hidden.begin(), vec_hidden.end(), item.nMeasId) == vec_hidden.end();
}

const char* UFWMeasItemDataInterface::GetFWParaName(const char* sz_name)
{
    // The fetal-weight names are tried first, then HCc, then ACc; a name known to more than one
    // gets the first match, and the last lookup's result is returned even when null.
    if (const char* sz_param = UOBFWFormulaInfo::GetParamName(sz_name))
        return sz_param;
    if (const char* sz_author = UOBHCCFormulaInfo::GetParamName(sz_name))
        return sz_author;
    return UOBACCFormulaInfo::GetParamName(sz_name);
}
