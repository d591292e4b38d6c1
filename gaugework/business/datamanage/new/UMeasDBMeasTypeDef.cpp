/*
 * Keeps the definition of each item in "MeasTypeDef", addressed by item id. Save writes the record
 * as it stands, its display state included, while Refresh takes the display state from the stored
 * row and writes only if something would change. UpdateItemDisplayState sets that state directly,
 * without loading a record. The list functions step through the session's current query and must
 * end it with Finalize.
 */
#include "UMeasDBMeasTypeDef.h"

#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UMeasDBService.h"
#include "UDBValuePair.h"
#include "UException.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDBTableOps.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "USTableSelectSQLMaker.h"
#include "UTableDef.h"

#include <cstddef>
#include <iterator>
#include <string>

namespace
{
constexpr std::int32_t kFieldNum = 7;
using D = UMeasDBMeasTypeDef::Data;

UQueryExpression ItemKey(std::int32_t n_item_id)
{
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("ItemId", n_item_id));
    return key;
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const UPersistFieldDef* UMeasDBMeasTypeDef::InitPersistFieldDef()
{
    const UTableDef* p_table = UMeasDBTableDefs::MeasTypeDef();
    // The first six entries have the same order as the values ?1 to ?6 that Refresh binds. A new
    // column has to be considered there as well, or Refresh would not notice that it changed.
    static const UPersistFieldDef s_fields[kFieldNum] = {
        UPersistFieldDef(p_table, "ItemId", offsetof(D, m_nItemId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Region", offsetof(D, m_nRegion), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "IsCustom", offsetof(D, m_nIsCustom), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "IsCalcItem", offsetof(D, m_nIsCalcItem), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "CalcMethod", offsetof(D, m_nCalcMethod), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "UniqueName", offsetof(D, m_strUniqueName), DB_STRING, true, true, -1, false,
                         "main"),
        UPersistFieldDef(p_table, "IsRptDisPlay", offsetof(D, m_nIsRptDisplay), DB_INT, true, true, -1, false,
                         "main"),
    };
    return s_fields;
}
#pragma GCC diagnostic pop

// The ids belong to table slots and not to the object, so all records share the two statements.
// This works because every one of them has the same field table.
UMeasDBMeasTypeDef::UMeasDBMeasTypeDef() : m_Persist(InitPersistFieldDef(), kFieldNum, &m_Data)
{
    // Every row of the table is written by the same statements: compiled
    // once per connection, not at every save.
    m_Persist.SetStmtID(UMeasDBTableOps::StatementId(UMeasDBTableOps::SLOT_TYPE_INSERT),
                        UMeasDBTableOps::StatementId(UMeasDBTableOps::SLOT_TYPE_UPDATE));
}

UMeasDBMeasTypeDef::UMeasDBMeasTypeDef(const Data& data) : UMeasDBMeasTypeDef() { m_Data = data; }

UMeasDBMeasTypeDef::UMeasDBMeasTypeDef(const UMeasDBMeasTypeDef& other) : UMeasDBMeasTypeDef() { *this = other; }

// GetDataListByRegion relies on this when it puts rows into a vector: each copy has its own
// persist object bound to its own m_Data, and takes over only the values and the row data.
UMeasDBMeasTypeDef& UMeasDBMeasTypeDef::operator=(const UMeasDBMeasTypeDef& other)
{
    m_Data = other.m_Data;
    m_Persist.SetRowData(other.m_Persist.GetRowData());
    return *this;
}

UMeasDBMeasTypeDef::~UMeasDBMeasTypeDef() = default;

// Assigning in place keeps the address that m_Persist is bound to.
void UMeasDBMeasTypeDef::Reset() { m_Data = Data{}; }

bool UMeasDBMeasTypeDef::Save(UMeasDBService* p_service)
{
    if (p_service == nullptr)
        return false;
    // The key is the item id alone, so the display state in the record replaces the stored one.
    // Refresh is the call that keeps it.
    UQueryExpression key = ItemKey(m_Data.m_nItemId);
    return p_service->Update(&m_Persist, &key);
}

namespace
{
// The stored row of an item: its id, its display state, and whether a
// rewrite with the bound values (?1 to ?6 in column order, the display
// state kept) would leave it as it is, storage classes included.
constexpr const char* kStateColumns =
    "rowid,IsRptDisPlay,"
    "typeof(ItemId)='integer' AND typeof(Region)='integer' AND Region=?2 AND typeof(IsCustom)='integer' AND "
    "IsCustom=?3 AND typeof(IsCalcItem)='integer' AND IsCalcItem=?4 AND typeof(CalcMethod)='integer' AND "
    "CalcMethod=?5 AND typeof(UniqueName)='text' AND UniqueName=?6 AND typeof(IsRptDisPlay)='integer' AND "
    "IsRptDisPlay IN (0,1)";
} // namespace

// Suppose row 9 holds the item with display state 1. If the other five values are equal, nothing
// is written; if UniqueName differs, row 9 is updated and keeps state 1. If the item has no row,
// one is added with state 0.
bool UMeasDBMeasTypeDef::Refresh(UMeasDBService* p_service)
{
    if (p_service == nullptr)
        return false;
    // Every saved value refreshes its item's row: one bound statement,
    // compiled once, reads what the upsert needs.
    const UDBValuePair a_pairs[] = {
        UDBValuePair("ItemId", m_Data.m_nItemId),       UDBValuePair("Region", m_Data.m_nRegion),
        UDBValuePair("IsCustom", m_Data.m_nIsCustom),   UDBValuePair("IsCalcItem", m_Data.m_nIsCalcItem),
        UDBValuePair("CalcMethod", m_Data.m_nCalcMethod), UDBValuePair("UniqueName", m_Data.m_strUniqueName.c_str()),
    };
    auto make_sql = []() -> std::string {
        UQueryExpression key;
        // The parameter is written as a property and not as a value, so ?1 stays a placeholder in
        // the text. The other five are used in kStateColumns.
        key.And(UQueryExpression::PropEqualExp("ItemId", "?1"));
        USTableSelectSQLMaker maker(UMeasDBTableDefs::MeasTypeDef()->szTableFullName);
        const char* sz_sql = maker.MakeSelectFieldSQL(kStateColumns, &key, nullptr);
        // A std::string must not be built from a null pointer, so a null text becomes an empty
        // one.
        return sz_sql != nullptr ? sz_sql : "";
    };
    bool b_found = false;
    bool b_same = false;
    std::int64_t n_row = 0;
    std::int32_t n_display = 0;
    UMeasDBTableOps::ReadRows(p_service, make_sql, a_pairs, static_cast<std::int32_t>(std::size(a_pairs)),
                              UMeasDBTableOps::SLOT_TYPE_STATE, [&](UDBRecordSet& set) {
                                  // The first row is the one an upsert on the key rewrites.
                                  if (b_found)
                                      return;
                                  b_found = true;
                                  // A rowid can need 64 bits, unlike the other columns read here.
                                  n_row = set.ReadInt64(0, 0);
                                  n_display = set.ReadInt(1, 0);
                                  // A stored NULL fails its typeof test, so the expression gives 0
                                  // and the row counts as different. A Region stored as the text
                                  // '2' also counts as different from the integer 2 and is
                                  // rewritten.
                                  b_same = set.ReadInt(2, 0) == 1;
                              });
    // This has to precede the write, because m_Persist takes its values from m_Data. A missing row
    // gives 0, and so does a stored state such as 5; that row also fails the IN (0,1) test, so the
    // 0 is written back.
    m_Data.m_nIsRptDisplay = n_display == 1 ? 1 : 0;
    if (b_found && b_same)
        return true;
    UDBSession* p_session = p_service->m_pSession;
    if (b_found)
    {
        // Points the update at the row just read, whatever row this object was loaded from before.
        m_Persist.SetRowData(n_row);
        return p_session->Update(static_cast<UPersistObjectInterface*>(&m_Persist));
    }
    // Clears a row number left from an earlier load or save, so the new row is not taken for that
    // one.
    m_Persist.SetRowData(0);
    return p_session->Save(&m_Persist, false);
}

bool UMeasDBMeasTypeDef::Load(UMeasDBService* p_service, std::int32_t n_item_id)
{
    if (p_service == nullptr)
        return false;
    // Asked for every item a report shows (its display switch): the select
    // is compiled once per connection and the id bound. The first row of
    // the same query is taken.
    auto make_sql = [this] { return std::string(m_Persist.GetSelectSQL()) + " WHERE ItemId=?1"; };
    const UDBValuePair a_key[] = {UDBValuePair("ItemId", n_item_id)};
    bool b_found = false;
    UMeasDBTableOps::ReadRows(p_service, make_sql, a_key, 1, UMeasDBTableOps::SLOT_TYPE_LOAD, [&](UDBRecordSet& set) {
        // The callback cannot stop the reading, so later rows are skipped to keep the first one.
        if (b_found)
            return;
        m_Persist.Load(&set, UDBSession::m_bToUTF8);
        b_found = true;
    });
    if (b_found)
    {
        const std::int32_t m_nItemId = m_Data.m_nItemId;
        ZUF_ASSERT(m_nItemId == n_item_id);
    }
    return b_found;
}

bool UMeasDBMeasTypeDef::Delete(UMeasDBService* p_service, std::int32_t n_item_id)
{
    // With the item id as the only term, every row of the item is removed, whatever its region.
    UQueryExpression key = ItemKey(n_item_id);
    return UMeasDBTableOps::DeleteRows(p_service, UMeasDBTableDefs::MeasTypeDef()->szTableFullName, &key);
}

bool UMeasDBMeasTypeDef::GetDataListByRegion(std::vector<UMeasDBMeasTypeDef>& vec_list, UMeasDBService* p_service,
                                             std::int32_t n_region)
{
    // Cleared before the null test, so a failed call also leaves an empty list. False stands both
    // for no service and for no matching row.
    vec_list.clear();
    if (p_service == nullptr)
        return false;
    UMeasDBMeasTypeDef row;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("Region", n_region));
    // The first Get starts the query with the condition, and each Get with a null key fetches its
    // next row. The same row object is loaded again each time, so it is copied into the list
    // before the next step.
    for (bool b_row = p_service->m_pSession->Get(&condition, row.m_Persist); b_row;
         b_row = p_service->m_pSession->Get(nullptr, row.m_Persist))
        vec_list.push_back(row);
    // Reached after the last row, this ends the query so that the session is not left inside it.
    p_service->m_pSession->Finalize();
    return !vec_list.empty();
}

bool UMeasDBMeasTypeDef::GetCustomItemId(UMeasDBService* p_service, std::map<std::int32_t, std::string>& map_custom)
{
    if (p_service == nullptr)
        return false;
    UMeasDBMeasTypeDef row;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("IsCustom", 1));
    // The map is not cleared: entries it came with stay, and a row with a known item id replaces
    // the name. The result tells whether the map holds anything at the end, not how many rows were
    // read.
    for (bool b_row = p_service->m_pSession->Get(&condition, row.m_Persist); b_row;
         b_row = p_service->m_pSession->Get(nullptr, row.m_Persist))
        map_custom[row.m_Data.m_nItemId] = row.m_Data.m_strUniqueName;
    p_service->m_pSession->Finalize();
    return !map_custom.empty();
}

bool UMeasDBMeasTypeDef::UpdateItemDisplayState(UMeasDBService* p_service, std::int32_t n_item_id, std::int32_t n_state)
{
    if (p_service == nullptr)
        return false;
    // One pair is written, so the item's other columns stay untouched. The state is stored as
    // given; a later Refresh keeps 1 and turns other values into 0.
    const UDBValuePair pair("IsRptDisPlay", n_state);
    UQueryExpression key = ItemKey(n_item_id);
    return p_service->m_pSession->Update(UMeasDBTableDefs::MeasTypeDef()->szTableFullName, &pair, 1, &key);
}
