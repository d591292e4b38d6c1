/*
 * Keeps an editable model of OB presets: the chosen measurement items with their default formula,
 * plus custom tables and custom formulas. LoadData fills it, largely by sending query structs to
 * the GA calculator, which answers by writing into them. Edits to items, tables and formulas then
 * change the model, with flags to mark changes, and SaveData writes the result out. Formulas are
 * owned and deleted here, while tables come from or are registered with UCustomObTableAllocator
 * and are only referenced.
 */
#include "UOBPresetDataInterface.h"

#include "CStringFunctions.h"
#include "UBaseMeasItemDefEx.h"
#include "UCustomAuthorIdVerifier.h"
#include "UCustomObFormulaInfo.h"
#include "UCustomObTable.h"
#include "UCustomObTableAllocator.h"
#include "UDelCustomInfoDataDef.h"
#include "UException.h"
#include "UGACalculator.h"
#include "UMeasCodes.h"
#include "UMeasDefFacade.h"
#include "UMeasDefIterators.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UOBPresetInfoQuery.h"
#include "UOBTableExporter.h"
#include "UOBTableImporter.h"
#include "UObCustomTableFormulaQuery.h"
#include "UObTable.h"
#include "UPresetModelUtil.h"
#include "UQueryOBTableInfo.h"
#include "USelectionPromptManager.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
// The OB items that may be added: measured items of the obstetric region.
constexpr int32_t kObRegion = MEAS_PACK_OBSTETRICS;
constexpr int32_t kMeasuredItems = UBaseMeasItemDefEx::ITEM_MEAS;
// An item of two regions is offered only when one of them is this one.
constexpr int32_t kSharedObRegion = MEAS_PACK_EMERGENCY;

// A null id matches nothing, so the lookups below can pass one through unchecked.
bool SameId(const std::string& str_a, const char* sz_b) { return sz_b != nullptr && Strcmpi(str_a.c_str(), sz_b) == 0; }

long long SendToCalculator(int n_msg, short n_wparam, const void* p_payload)
{
    return UPresetModelUtil::Send(UGACalculator::s_nObjectId, n_msg, n_wparam, p_payload);
}

UBaseMeasItemDefEx* ItemDef(int n_item_id) { return UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id); }
} // namespace

UOBPresetDataInterface::UOBPresetDataInterface(UObTableItem::UObTableType e_table_type) : m_eTableType(e_table_type)
{
}

UOBPresetDataInterface::~UOBPresetDataInterface() { ClearCustomFormulas(); }

void UOBPresetDataInterface::ClearCustomFormulas()
{
    // The model owns its formulas, so a pointer that GetOneCustomObFormula gave out is dead after
    // this.
    for (UCustomObFormulaInfo* p_formula : m_vecCustomFormulas)
        delete p_formula;
    m_vecCustomFormulas.clear();
}

void UOBPresetDataInterface::PostOperationMessage(UCustomObTable*) {}

void UOBPresetDataInterface::PostOperationFormulaMessage(UCustomObFormulaInfo*) {}

// If given, p_widths needs room for two entries although the count is 1: entry 0 is 0 and the full
// width stands in entry 1.
void UOBPresetDataInterface::GetHeadWidthArray(short n_width, short* p_widths, short& n_count, char**)
{
    if (p_widths != nullptr)
    {
        p_widths[0] = 0;
        p_widths[1] = n_width;
    }
    n_count = 1;
}

void UOBPresetDataInterface::AskAuthorList(int n_msg, int n_item_id, UObAuthorList& list)
{
    // Reset first, so no authors of an earlier query are left if the calculator writes nothing.
    list = UObAuthorList();
    list.nMeasId = n_item_id;
    SendToCalculator(n_msg, 0, &list);
}

void UOBPresetDataInterface::AppendDesc(AuthorDescList& vec_desc, const char* sz_id, const char* sz_name)
{
    // A null id or name goes in as an empty text and an overlong one is cut. strncpy stops one
    // byte short of the buffer and leaves that last byte alone, so it must already be zero in a
    // new UObAuthorDesc.
    UObAuthorDesc desc;
    std::strncpy(desc.szAuthorId, sz_id != nullptr ? sz_id : "", sizeof(desc.szAuthorId) - 1);
    std::strncpy(desc.szAuthorName, sz_name != nullptr ? sz_name : "", sizeof(desc.szAuthorName) - 1);
    desc.nFlag = 0;
    vec_desc.push_back(desc);
}

void UOBPresetDataInterface::GetStandardFormulaDesc(AuthorDescList& vec_desc, int n_item_id, int n_msg)
{
    UObAuthorList list;
    AskAuthorList(n_msg, n_item_id, list);
    // The count comes from outside and indexes a fixed array, so it is held between 0 and
    // s_nMaxAuthors.
    const int32_t n_count = std::clamp(list.nCount, 0, UObAuthorList::s_nMaxAuthors);
    for (int32_t i = 0; i < n_count; ++i)
    {
        const UObAuthorDesc& author = list.arrAuthors[i];
        // Custom ids are left out here since GetFormulaDesc adds them from the model, which also
        // knows the unsaved ones.
        if (UCustomAuthorIdVerifier::IsCustomAuthorId(author.szAuthorId))
            continue;
        if (IsMatchTableType(n_item_id, author.szAuthorId))
            AppendDesc(vec_desc, author.szAuthorId, author.szAuthorName);
    }
}

bool UOBPresetDataInterface::IsMatchTableType(int n_item_id, const char* sz_author_id) const
{
    // Asks for the table itself and judges by whether a valid one came back, so each candidate
    // author costs one more calculator query.
    UQueryOBTableInfo query;
    query.nMeasId = n_item_id;
    query.strAuthorId = sz_author_id != nullptr ? sz_author_id : "";
    query.eTableType = m_eTableType;
    SendToCalculator(UGACalculator::MSG_GET_OB_TABLE, 0, &query);
    return query.HasValidTable();
}

// The items come first because LoadCustomTable asks for authors item by item. With UNDEF_TABLE no
// custom data is loaded; parameters and descriptions follow in either case.
void UOBPresetDataInterface::LoadData()
{
    LoadMeasItems();
    if (m_eTableType != UObTableItem::UNDEF_TABLE)
        LoadCustomData();
    LoadParam();
    InitUIDesc();
}

void UOBPresetDataInterface::LoadCustomData()
{
    LoadCustomFormula();
    LoadCustomTable();
}

void UOBPresetDataInterface::LoadCustomFormula()
{
    // The calculator is handed the vector itself to fill, so the old entries are freed first;
    // otherwise their pointers could be lost or doubled.
    ClearCustomFormulas();
    SendToCalculator(UGACalculator::MSG_GET_FORMULAS_BY_TYPE, static_cast<short>(m_eTableType), &m_vecCustomFormulas);
}

void UOBPresetDataInterface::LoadCustomTable()
{
    // Dropping the pointers does not free the tables, which were obtained through the allocator.
    m_vecCustomTables.clear();
    if (m_eTableType == UObTableItem::UNDEF_TABLE)
        return;
    const int n_msg = m_eTableType == UObTableItem::GA_TABLE ? s_nMsgGATableList : s_nMsgFGTableList;
    // The loop walks a copy, so a change of m_vecItems during the calculator calls cannot disturb
    // it.
    const ItemList vec_items = m_vecItems;
    for (const Ob_Formula_Item& item : vec_items)
    {
        UObAuthorList list;
        AskAuthorList(n_msg, item.nMeasId, list);
        const int32_t n_count = std::clamp(list.nCount, 0, UObAuthorList::s_nMaxAuthors);
        for (int32_t i = 0; i < n_count; ++i)
        {
            const UObAuthorDesc& author = list.arrAuthors[i];
            if (!UCustomAuthorIdVerifier::IsCustomAuthorId(author.szAuthorId))
                continue;
            UCustomObTable* p_custom_table =
                GenerateOneOBTable(item.nMeasId, author.szAuthorId, author.szAuthorName, m_eTableType);
            ZUF_ASSERT(NULL != p_custom_table);
            AddOneTable(p_custom_table);
        }
    }
}

UCustomObTable* UOBPresetDataInterface::GenerateOneOBTable(int n_item_id, const char* sz_author_id,
                                                           const char* sz_author_name, UObTableItem::UObTableType e_type)
{
    UCustomObTable* p_table = UCustomObTableAllocator::Instance()->AllocateOneTable(n_item_id, sz_author_id, sz_author_name);
    UQueryOBTableInfo query;
    query.nMeasId = n_item_id;
    query.strAuthorId = sz_author_id != nullptr ? sz_author_id : "";
    query.eTableType = e_type;
    SendToCalculator(UGACalculator::MSG_GET_OB_TABLE, 0, &query);
    if (const UObTable* p_found = query.GetOBTable())
    {
        // A table the calculator already holds is marked as not new, which makes SaveData modify
        // it instead of adding it; one not found keeps the flag it was allocated with.
        p_table->SetNewAddFlag(false);
        p_table->AddTable(p_found, query.strAuthorId);
    }
    return p_table;
}

void UOBPresetDataInterface::GetMeasItemsInfo(ItemList& vec_out) const { vec_out = m_vecItems; }

// Appends to vec_out without clearing it, whereas GetMeasItemsInfo overwrites its target.
void UOBPresetDataInterface::GetRemainedMeasItemsInfo(ItemList& vec_out) const
{
    const bool b_check_regions = GetDataType() == GADataInterface || GetDataType() == FGDataInterface;
    UMeasItemIterator it(kObRegion, kMeasuredItems);
    while (it.Next())
    {
        const UBaseMeasItemDefEx* p_item = it.Current();
        if (p_item == nullptr)
            continue;
        const int32_t n_id = p_item->GetNodeId();
        if (b_check_regions)
        {
            std::set<int> set_regions;
            GetRegionList(n_id, set_regions);
            // One region passes. Two pass only with kSharedObRegion among them, so obstetrics plus
            // emergency is offered and obstetrics plus another is not; three or more never pass.
            if (set_regions.size() > 2 || (set_regions.size() == 2 && set_regions.count(kSharedObRegion) == 0))
                continue;
        }
        const bool b_held = std::any_of(m_vecItems.begin(), m_vecItems.end(),
                                        [&](const Ob_Formula_Item& e) { return e.nMeasId == n_id; });
        if (b_held || !UMeasDefFacade::IsQualifiedOBMeasItem(n_id) || UMeasDefFacade::IsKeenVolumeItem(n_id))
            continue;
        vec_out.push_back({n_id, "", true, false});
    }
}

// Does not look for an entry with the same id; with two of them, lookup and deletion by id reach
// the first one only.
bool UOBPresetDataInterface::AddNewMeasItemById(int n_item_id)
{
    m_vecItems.push_back({n_item_id, "", true, false});
    SetDefaultChangeFlag(true);
    return true;
}

// Removes the item together with its custom formulas and tables. Formulas are freed here and need
// no record, as SaveData passes the whole remaining list on; tables are only dropped, and their
// ids are noted for SaveData to delete. An unknown id still raises the default flag and returns
// true.
bool UOBPresetDataInterface::DeleteMeasItemById(int n_item_id)
{
    for (auto it = m_vecCustomFormulas.begin(); it != m_vecCustomFormulas.end();)
    {
        if (*it != nullptr && (*it)->nMeasItemId == n_item_id)
        {
            delete *it;
            it = m_vecCustomFormulas.erase(it);
            SetCustomTableChangeFlag(true);
        }
        else
            ++it;
    }
    for (auto it = m_vecCustomTables.begin(); it != m_vecCustomTables.end();)
    {
        if (*it != nullptr && (*it)->GetMeasId() == n_item_id)
        {
            m_vecDeletedAuthorIds.push_back((*it)->GetAuthorId());
            it = m_vecCustomTables.erase(it);
            SetCustomTableChangeFlag(true);
        }
        else
            ++it;
    }
    auto it_item = std::find_if(m_vecItems.begin(), m_vecItems.end(),
                                [&](const Ob_Formula_Item& e) { return e.nMeasId == n_item_id; });
    if (it_item != m_vecItems.end())
        m_vecItems.erase(it_item);
    SetDefaultChangeFlag(true);
    return true;
}

// The pointer goes into m_vecItems, so adding or deleting an item can invalidate it.
Ob_Formula_Item* UOBPresetDataInterface::GetMeasItemById(int n_item_id)
{
    auto it = std::find_if(m_vecItems.begin(), m_vecItems.end(),
                           [&](const Ob_Formula_Item& e) { return e.nMeasId == n_item_id; });
    return it != m_vecItems.end() ? &*it : nullptr;
}

// The text belongs to the item, so it holds only until the item's default is changed or the list
// is altered. Null means the item is not in the model.
const char* UOBPresetDataInterface::GetDefaultFormulaId(int n_item_id)
{
    const Ob_Formula_Item* p_item = GetMeasItemById(n_item_id);
    return p_item != nullptr ? p_item->strAuthorId.c_str() : nullptr;
}

const char* UOBPresetDataInterface::GetMeasItemCaption(int n_item_id) const
{
    const UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
    return p_item != nullptr ? p_item->GetCaption() : nullptr;
}

std::string UOBPresetDataInterface::GetMeasItemUniqueName(int n_item_id) const
{
    UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
    return p_item != nullptr ? UMeasDefManagerEx::GetInstance()->GetMeasItemUniquename(p_item) : std::string();
}

// Adds to the set and leaves it untouched for an unknown item. A negative parameter 1 is not taken
// as a region, and one that is listed again among the extra regions counts once.
void UOBPresetDataInterface::GetRegionList(int n_item_id, std::set<int>& set_regions) const
{
    const UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
    if (p_item == nullptr)
        return;
    if (p_item->getParameter(1) >= 0)
        set_regions.insert(p_item->getParameter(1));
    set_regions.insert(p_item->GetExtraAppRegions().begin(), p_item->GetExtraAppRegions().end());
}

// Appends the standard authors first, then custom tables, then custom formulas.
// SetDefaultFormulaId depends on this order: its b_first choice takes the front entry, so a
// standard author wins whenever there is one.
void UOBPresetDataInterface::GetFormulaDesc(AuthorDescList& vec_desc, int n_item_id)
{
    GetStandardFormulaDesc(vec_desc, n_item_id);
    for (const UCustomObTable* p_custom_ob_table : m_vecCustomTables)
    {
        ZUF_ASSERT(NULL != p_custom_ob_table);
        if (p_custom_ob_table != nullptr && p_custom_ob_table->GetMeasId() == n_item_id)
            AppendDesc(vec_desc, p_custom_ob_table->GetAuthorId().c_str(), p_custom_ob_table->GetAuthorName());
    }
    for (const UCustomObFormulaInfo* p_custom_ob_formula : m_vecCustomFormulas)
    {
        ZUF_ASSERT(NULL != p_custom_ob_formula);
        if (p_custom_ob_formula != nullptr && p_custom_ob_formula->nMeasItemId == n_item_id)
            AppendDesc(vec_desc, p_custom_ob_formula->strAuthorId.c_str(), p_custom_ob_formula->strAuthorName.c_str());
    }
}

// Compares with case, unlike the custom lookups: an id that differs from a standard one only in
// case is not standard.
bool UOBPresetDataInterface::IsStandardFormula(int n_item_id, const char* sz_id)
{
    if (sz_id == nullptr)
        return false;
    AuthorDescList vec_desc;
    GetStandardFormulaDesc(vec_desc, n_item_id);
    return std::any_of(vec_desc.begin(), vec_desc.end(),
                       [&](const UObAuthorDesc& d) { return std::strcmp(d.szAuthorId, sz_id) == 0; });
}

// Looks at the formulas of all items, but not at custom tables.
bool UOBPresetDataInterface::IsCustomFormula(const char* sz_formula_id) const
{
    return std::any_of(m_vecCustomFormulas.begin(), m_vecCustomFormulas.end(), [&](const UCustomObFormulaInfo* p) {
        return p != nullptr && SameId(p->strAuthorId, sz_formula_id);
    });
}

UCustomObTable* UOBPresetDataInterface::GetOneCustomObTable(int n_item_id, const char* sz_author_id) const
{
    auto it = std::find_if(m_vecCustomTables.begin(), m_vecCustomTables.end(), [&](const UCustomObTable* p) {
        return p != nullptr && p->GetMeasId() == n_item_id && SameId(p->GetAuthorId(), sz_author_id);
    });
    return it != m_vecCustomTables.end() ? *it : nullptr;
}

UCustomObFormulaInfo* UOBPresetDataInterface::GetOneCustomObFormula(int n_item_id, const char* sz_formula_id) const
{
    auto it = std::find_if(m_vecCustomFormulas.begin(), m_vecCustomFormulas.end(), [&](const UCustomObFormulaInfo* p) {
        return p != nullptr && p->nMeasItemId == n_item_id && SameId(p->strAuthorId, sz_formula_id);
    });
    return it != m_vecCustomFormulas.end() ? *it : nullptr;
}

// Keeps the first table of an item and author id; a second is ignored, not freed, and no change
// flag is raised.
void UOBPresetDataInterface::AddOneTable(UCustomObTable* p_table)
{
    if (p_table == nullptr || GetOneCustomObTable(p_table->GetMeasId(), p_table->GetAuthorId().c_str()) != nullptr)
        return;
    m_vecCustomTables.push_back(p_table);
}

// Swaps the pointer in place and keeps the list order; without a match nothing is added.
void UOBPresetDataInterface::ReplaceSameNameTable(UCustomObTable* p_table)
{
    if (p_table == nullptr)
        return;
    for (UCustomObTable*& p_entry : m_vecCustomTables)
        if (p_entry != nullptr && p_entry->GetMeasId() == p_table->GetMeasId() &&
            SameId(p_entry->GetAuthorId(), p_table->GetAuthorId().c_str()))
            p_entry = p_table;
}

// Takes ownership. A duplicate is deleted at once, so the caller must not touch the pointer after
// the call.
void UOBPresetDataInterface::AddOneFormula(UCustomObFormulaInfo* p_formula)
{
    if (p_formula == nullptr)
        return;
    if (GetOneCustomObFormula(p_formula->nMeasItemId, p_formula->strAuthorId.c_str()) != nullptr)
    {
        delete p_formula;
        return;
    }
    m_vecCustomFormulas.push_back(p_formula);
    if (p_formula->bNewAdded)
        SetCustomTableChangeFlag(true);
}

// Takes the first table with this id, whatever its item. An id not in the model is still recorded,
// so a stored table can be deleted without being loaded.
void UOBPresetDataInterface::RemoveOneCustomObTable(const char* sz_author_id)
{
    auto it = std::find_if(m_vecCustomTables.begin(), m_vecCustomTables.end(),
                           [&](const UCustomObTable* p) { return p != nullptr && SameId(p->GetAuthorId(), sz_author_id); });
    // The table's own id is recorded: the preset object finds the tables to
    // delete by the exact text, while the model matches without case.
    if (it != m_vecCustomTables.end())
    {
        m_vecDeletedAuthorIds.push_back((*it)->GetAuthorId());
        m_vecCustomTables.erase(it);
    }
    else
        m_vecDeletedAuthorIds.emplace_back(sz_author_id != nullptr ? sz_author_id : "");
}

void UOBPresetDataInterface::RemoveOneCustomObFormula(const char* sz_formula_id)
{
    auto it = std::find_if(m_vecCustomFormulas.begin(), m_vecCustomFormulas.end(), [&](const UCustomObFormulaInfo* p) {
        return p != nullptr && SameId(p->strAuthorId, sz_formula_id);
    });
    if (it != m_vecCustomFormulas.end())
    {
        delete *it;
        m_vecCustomFormulas.erase(it);
    }
    // Raised even if no formula matched.
    SetCustomTableChangeFlag(true);
}

void UOBPresetDataInterface::AddOneCustomObTable(int n_item_id, const char* sz_author_id, const char* sz_author_name,
                                                 UObTableItem::UObTableType e_type)
{
    UCustomObTable* p_custom_table = GenerateOneOBTable(n_item_id, sz_author_id, sz_author_name, e_type);
    ZUF_ASSERT(NULL != p_custom_table);
    AddOneTable(p_custom_table);
}

void UOBPresetDataInterface::AddOneCustomObFormula(int n_item_id, const char* sz_formula_id, const char*,
                                                   UObTableItem::UObTableType e_type)
{
    auto p_formula = std::make_unique<UCustomObFormulaInfo>();
    p_formula->eTableType = e_type;
    p_formula->nMeasItemId = n_item_id;
    p_formula->strAuthorId = sz_formula_id != nullptr ? sz_formula_id : "";
    // The name is expected back from the calculator; an empty one is taken as not found, and the
    // unique_ptr then frees the record.
    SendToCalculator(UGACalculator::MSG_GET_CUSTOM_FORMULA, 0, p_formula.get());
    if (p_formula->strAuthorName.empty())
        return;
    // The calculator already knows this formula, so AddOneFormula must not count it as a change.
    p_formula->bNewAdded = false;
    AddOneFormula(p_formula.release());
}

void UOBPresetDataInterface::SetDefaultFormulaId(int n_item_id, const char* sz_id, bool b_first)
{
    Ob_Formula_Item* p_item = GetMeasItemById(n_item_id);
    if (p_item == nullptr)
        return;
    AuthorDescList vec_desc;
    GetFormulaDesc(vec_desc, n_item_id);
    std::string str_new;
    // With b_first and an empty list the else branch runs; there nothing is offered, so the
    // default stays as it is.
    if (b_first && !vec_desc.empty())
        str_new = vec_desc.front().szAuthorId;
    else
    {
        const bool b_offered = sz_id != nullptr && std::any_of(vec_desc.begin(), vec_desc.end(), [&](const UObAuthorDesc& d) {
                                   return std::strcmp(d.szAuthorId, sz_id) == 0;
                               });
        // The order guards the comparison: a null sz_id makes b_offered false, so it is never
        // compared with the string. Choosing the current default again raises no flag.
        if (!b_offered || p_item->strAuthorId == sz_id)
            return;
        str_new = sz_id;
    }
    p_item->strAuthorId = str_new;
    SetDefaultChangeFlag(true);
    m_bNeedEndExam = true;
}

void UOBPresetDataInterface::SetDefaultSDPreset(int n_item_id, std::string str_formula_id, int n_table_type,
                                                int n_sd_type)
{
    UOBPresetInfoQuery::SetSDPreset(n_item_id, std::move(str_formula_id), n_table_type, n_sd_type);
}

// Matches the display name with case and among standard authors only; ImportTable uses it to
// refuse a name clash that a lookup by id would not show.
bool UOBPresetDataInterface::IsExistStandardTableByName(int n_item_id, const char* sz_name) const
{
    if (sz_name == nullptr)
        return false;
    UObAuthorList list;
    AskAuthorList(m_eTableType == UObTableItem::GA_TABLE ? s_nMsgGATableList : s_nMsgFGTableList, n_item_id, list);
    const int32_t n_count = std::clamp(list.nCount, 0, UObAuthorList::s_nMaxAuthors);
    for (int32_t i = 0; i < n_count; ++i)
        if (!UCustomAuthorIdVerifier::IsCustomAuthorId(list.arrAuthors[i].szAuthorId) &&
            std::strcmp(list.arrAuthors[i].szAuthorName, sz_name) == 0)
            return true;
    return false;
}

const char* UOBPresetDataInterface::ImportTable(int n_item_id, const char* sz_path)
{
    // The unique_ptr frees the import if one of the checks below rejects it; the allocator gets it
    // only once it is accepted.
    std::unique_ptr<UCustomObTable> p_table(UOBTableImporter::GetInstance()->ImportCustomObTable(
        sz_path, n_item_id, m_eTableType == UObTableItem::GA_TABLE));
    if (!p_table)
        return nullptr;
    if (IsExistStandardTableByName(n_item_id, p_table->GetAuthorName()) ||
        GetOneCustomObTable(p_table->GetMeasId(), p_table->GetAuthorId().c_str()) != nullptr)
    {
        ZufMessageBox(UPresetModelUtil::TranslateKey("Existed the same name formula!"),
                      UPresetModelUtil::TranslateKey("Warning"));
        return nullptr;
    }
    UCustomObTable* p_kept = p_table.release();
    UCustomObTableAllocator::Instance()->Register(p_kept);
    AddOneTable(p_kept);
    SetCustomTableChangeFlag(true);
    return p_kept->GetAuthorId().c_str();
}

bool UOBPresetDataInterface::ExportTable(int n_item_id, const char* sz_author_id, const char* sz_path)
{
    const UCustomObTable* p_table = GetOneCustomObTable(n_item_id, sz_author_id);
    ZUF_ASSERT(p_table);
    if (p_table == nullptr)
        return false;
    return UOBTableExporter::GetInstance()->ExportCustomObTable(p_table, sz_path, m_eTableType == UObTableItem::GA_TABLE);
}

// Fills the query from the model instead of the calculator, so unsaved tables can be used. A query
// without a positive item id, an author id and a GA or FG type is left as it is, and so is one
// with no match. The id is compared with case here.
void UOBPresetDataInterface::GetOBUnSavedCustomTableInfo(UQueryOBTableInfo* p_info) const
{
    if (p_info == nullptr || p_info->nMeasId <= 0 || p_info->strAuthorId.empty() ||
        (p_info->eTableType != UObTableItem::GA_TABLE && p_info->eTableType != UObTableItem::FG_TABLE))
        return;
    std::vector<UObTable*> vec_copies;
    for (const UCustomObTable* p_table : m_vecCustomTables)
    {
        if (p_table == nullptr || p_table->GetMeasId() != p_info->nMeasId || p_table->GetAuthorId() != p_info->strAuthorId)
            continue;
        // Copies are handed over, so the query does not share the model's tables.
        if (const UObTable* p_sub = p_table->GetTable(p_info->eTableType, -1))
            vec_copies.push_back(UCustomObTable::CloneTable(*p_sub));
    }
    if (!vec_copies.empty())
        p_info->InitTables(vec_copies.front(), vec_copies);
}

// m_bDataChanged follows the last call of either setter, while the flag for custom data is left
// alone here.
void UOBPresetDataInterface::SetDefaultChangeFlag(bool b_changed)
{
    m_bDefaultChanged = b_changed;
    m_bDataChanged = b_changed;
}

void UOBPresetDataInterface::SetCustomTableChangeFlag(bool b_changed)
{
    m_bCustomChanged = b_changed;
    m_bDataChanged = b_changed;
}

// Deletions run before the adds, so an id that was removed and then imported again ends up stored;
// the other way round the new table would be deleted.
void UOBPresetDataInterface::SaveData()
{
    for (const std::string& str_author_id : m_vecDeletedAuthorIds)
    {
        if (!UCustomAuthorIdVerifier::IsCustomAuthorId(str_author_id.c_str()))
            continue;
        // The recorded ids carry no table type, so each is deleted under both.
        for (int32_t n_type : {UObTableItem::FG_TABLE, UObTableItem::GA_TABLE})
        {
            const UDelCustomInfoDataDef request{str_author_id, n_type};
            UObCustomTableFormulaQuery::DelCustomObTable(&request);
        }
    }
    for (const UCustomObTable* p_custom_ob_table : m_vecCustomTables)
    {
        ZUF_ASSERT(NULL != p_custom_ob_table);
        if (p_custom_ob_table == nullptr)
            continue;
        if (p_custom_ob_table->IsNewAdded())
            UObCustomTableFormulaQuery::AddCustomObTable(p_custom_ob_table);
        else
            UObCustomTableFormulaQuery::MdfCustomObTable(p_custom_ob_table);
    }
    UObCustomTableFormulaQuery::SaveCustomFormula(m_vecCustomFormulas);
    SaveDefaultFormulaAndParam();
    UOBPresetInfoQuery::SaveObPresetData();
    // The accessor is notified and the flags fall only after the save calls above. Without an
    // accessor the flags are cleared all the same.
    if (m_bDefaultChanged || m_bCustomChanged)
    {
        if (UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
            p_accessor->NotifyEndExamOnPresetReturn();
        m_bDefaultChanged = false;
        m_bCustomChanged = false;
        m_bDataChanged = false;
    }
}
