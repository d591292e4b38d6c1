/*
 * Moves one measured value between a caller's UMeasDBData record and its "MeasData" row. A
 * persister is built around the record: its reads and loads fill that record in place and SaveData
 * inserts what it holds, so the record must outlive the persister. LoadData runs a query itself
 * and takes one row, while PrepareRecordSet returns a whole set that the caller feeds row by row
 * to ReadData. ReadOrderedData and ReadOrderedRow serve queries that select exactly the list from
 * OrderedColumns. A store that replaces a value calls DeleteData before SaveData.
 */
#include "UMeasDBDataPersister.h"

#include "UDBPropertyExp.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBValuePair.h"
#include "UException.h"
#include "UGUID.h"
#include "UMeasDBData.h"
#include "UMeasDBService.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDBTableOps.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>

namespace
{
const char* TableName() { return UMeasDBTableDefs::MeasData()->szTableFullName; }

// The rows of index 0 and up that the condition finds, oldest first.
UDBRecordSet* RawRows(UMeasDBService* p_service, UDBSession* p_session, UQueryExpression& condition)
{
    // The PrepareRecordSet functions pass a null session along with a null service, so this test
    // ends that case before the session is used.
    if (p_service == nullptr || p_session == nullptr)
        return nullptr;
    // The caller's condition is changed in place: the lower bound is joined to its terms with AND,
    // which keeps the negative final-value indices out of the result.
    condition.And(UQueryExpression::GreaterEqExp("MeasSequence", PER_VALUE_INDEX_BEGIN));
    UDBPropertyExp order;
    order.SetAscOrder("rowid");
    return p_session->GetRecordSet(TableName(), "*", &condition, &order);
}

// The controller column's text read as DBGUID reads it (at most 37
// characters looked at), without a string copy per row; an absent or empty
// text is the null GUID.
UGUID ControllerUid(const char* sz_uid)
{
    if (sz_uid == nullptr || sz_uid[0] == '\0')
        return UGUID(0);
    // The buffer has one zero byte more than can be copied, so the text is terminated even when it
    // is cut. With a limit of 37, a text of 50 characters fills bytes 0 to 36 and byte 37 stays 0.
    char sz_buffer[UGUID::mStrBufSize + 1] = {};
    std::memcpy(sz_buffer, sz_uid, strnlen(sz_uid, UGUID::mStrBufSize));
    return UGUID(static_cast<const char*>(sz_buffer));
}
} // namespace

const UPersistFieldDef* UMeasDBDataPersister::m_pPersistFieldDef = nullptr;

// UMeasDBRawData holds strings and a vector; the compilers used lay it out
// plainly, as every persisted record of the package relies on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const UPersistFieldDef* UMeasDBDataPersister::InitPersistFieldDef()
{
    using R = UMeasDBRawData;
    // The lambda runs once, when the first persister is built, and later persisters share the same
    // table.
    static const UPersistFieldDef* s_pFields = []
    {
        const UTableDef* p_table = UMeasDBTableDefs::MeasData();
        // Each entry ties a column to the offset of its field inside UMeasDBRawData. An entry
        // beyond m_nPersistFieldNum does not compile, so a new column needs that constant raised
        // too.
        static const UPersistFieldDef s_fields[m_nPersistFieldNum] = {
            UPersistFieldDef(p_table, "ItemId", offsetof(R, m_nItemId), DB_INT, true, true, -1, false, "main"),
            UPersistFieldDef(p_table, "Qualifier", offsetof(R, m_strQualifier), DB_STRING, true, true, -1, false,
                             "main"),
            UPersistFieldDef(p_table, "MeasSequence", offsetof(R, m_nIndex), DB_INT, true, true, -1, false, "main"),
            UPersistFieldDef(p_table, "Value", offsetof(R, m_strValue), DB_STRING, true, true, -1, false, "main"),
            UPersistFieldDef(p_table, "ValueType", offsetof(R, m_nValueType), DB_INT, true, true, -1, false, "main"),
            UPersistFieldDef(p_table, "Unit", offsetof(R, m_nUnit), DB_INT, true, true, -1, false, "main"),
            UPersistFieldDef(p_table, "Valid", offsetof(R, m_nValidFlag), DB_INT, true, true, -1, false, "main"),
            UPersistFieldDef(p_table, "ScanMode", offsetof(R, m_nScanMode), DB_INT, true, true, -1, false, "main"),
            UPersistFieldDef(p_table, "Edit", offsetof(R, m_nEdited), DB_INT, true, true, -1, false, "main"),
            UPersistFieldDef(p_table, "ControlUID", offsetof(R, m_uControllerUID), DB_GUID, true, true, -1, false,
                             "main"),
        };
        m_pPersistFieldDef = s_fields;
        return s_fields;
    }();
    return s_pFields;
}
#pragma GCC diagnostic pop

// The offsets in the field table count from the start of UMeasDBRawData, which is why the record
// is passed as that type and not as the address of the whole UMeasDBData.
UMeasDBDataPersister::UMeasDBDataPersister(UMeasDBData& data)
    : m_Data(data), m_Persist(InitPersistFieldDef(), m_nPersistFieldNum, static_cast<UMeasDBRawData*>(&data))
{
    // Every value row is inserted by the same statement: compiled once per
    // connection, not at every save.
    m_Persist.SetStmtID(UMeasDBTableOps::StatementId(UMeasDBTableOps::SLOT_DATA_INSERT),
                        UMeasDBTableOps::StatementId(UMeasDBTableOps::SLOT_DATA_UPDATE));
}

UMeasDBDataPersister::~UMeasDBDataPersister() = default;

// Reads the current row by column name and does not step the set, which is left to the caller.
// False means there was no row, and the record then keeps its former values.
bool UMeasDBDataPersister::ReadData(UDBRecordSet* p_record_set)
{
    if (p_record_set == nullptr || p_record_set->AtEnd())
        return false;
    m_Data.m_nItemId = p_record_set->ReadInt("ItemId", 0);
    m_Data.m_strQualifier = p_record_set->ReadString("Qualifier", "");
    m_Data.m_nIndex = p_record_set->ReadInt("MeasSequence", 0);
    m_Data.m_strValue = p_record_set->ReadString("Value", "");
    m_Data.m_nValueType = p_record_set->ReadInt("ValueType", 0);
    m_Data.m_nUnit = p_record_set->ReadInt("Unit", 0);
    m_Data.m_nValidFlag = p_record_set->ReadInt("Valid", 0);
    m_Data.m_nEdited = p_record_set->ReadInt("Edit", 0);
    m_Data.m_nScanMode = p_record_set->ReadInt("ScanMode", 0);
    m_Data.m_uControllerUID = ControllerUid(p_record_set->ReadString("ControlUID", ""));
    return true;
}

// ReadOrderedRow depends on this order, so the two must change together. Edit comes before
// ScanMode here, the reverse of the field table above.
const char* UMeasDBDataPersister::OrderedColumns()
{
    return "ItemId, Qualifier, MeasSequence, Value, ValueType, Unit, Valid, Edit, ScanMode, ControlUID";
}

bool UMeasDBDataPersister::ReadOrderedData(UDBRecordSet* p_record_set)
{
    return ReadOrderedRow(p_record_set, m_Data);
}

// The numbers are places in OrderedColumns counted from 0: 0 is ItemId, 7 is Edit, 8 is ScanMode
// and 9 is ControlUID. A query with another column order would put values into the wrong fields.
bool UMeasDBDataPersister::ReadOrderedRow(UDBRecordSet* p_record_set, UMeasDBData& data)
{
    if (p_record_set == nullptr || p_record_set->AtEnd())
        return false;
    data.m_nItemId = p_record_set->ReadInt(0, 0);
    data.m_strQualifier = p_record_set->ReadString(1, "");
    data.m_nIndex = p_record_set->ReadInt(2, 0);
    data.m_strValue = p_record_set->ReadString(3, "");
    data.m_nValueType = p_record_set->ReadInt(4, 0);
    data.m_nUnit = p_record_set->ReadInt(5, 0);
    data.m_nValidFlag = p_record_set->ReadInt(6, 0);
    data.m_nEdited = p_record_set->ReadInt(7, 0);
    data.m_nScanMode = p_record_set->ReadInt(8, 0);
    data.m_uControllerUID = ControllerUid(p_record_set->ReadString(9, ""));
    return true;
}

// No key is passed, so an older row with the same item, qualifier and index is not looked for
// here.
bool UMeasDBDataPersister::SaveData(UMeasDBService* p_service)
{
    return p_service != nullptr && p_service->Insert(&m_Persist);
}

bool UMeasDBDataPersister::LoadData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                                    std::int32_t n_data_index)
{
    if (p_service == nullptr || sz_qualifier == nullptr)
        return false;
    // A report reads every value of its items one at a time: the select is
    // compiled once per connection and the key bound at each call. The first
    // row of the same query is taken, as a read with the key written into
    // the text would take it.
    auto make_sql = [this] {
        // The select text comes from the persist object that later loads the row, which keeps
        // columns and fields matched.
        std::string str_sql = m_Persist.GetSelectSQL();
        str_sql += " WHERE ItemId=?1 AND Qualifier=?2 AND MeasSequence=?3";
        return str_sql;
    };
    // The pairs stand in the order of ?1, ?2 and ?3. Item 12, qualifier "L" and index 3 ask for
    // ItemId=12 AND Qualifier='L' AND MeasSequence=3.
    const UDBValuePair a_key[] = {UDBValuePair("ItemId", n_item_id), UDBValuePair("Qualifier", sz_qualifier),
                                  UDBValuePair("MeasSequence", n_data_index)};
    bool b_found = false;
    UMeasDBTableOps::ReadRows(p_service, make_sql, a_key, static_cast<std::int32_t>(std::size(a_key)),
                              UMeasDBTableOps::SLOT_DATA_LOAD, [&](UDBRecordSet& set) {
                                  // The callback returns nothing and so cannot end the reading;
                                  // without this flag the last of several matching rows would win
                                  // instead of the first.
                                  if (b_found)
                                      return;
                                  m_Persist.Load(&set, UDBSession::m_bToUTF8);
                                  b_found = true;
                              });
    if (b_found)
    {
        // These checks compare the loaded record with the key that was asked for; they do not
        // alter the result.
        const std::string str_qualifier(sz_qualifier);
        ZUF_ASSERT(m_Data.m_nItemId == n_item_id);
        ZUF_ASSERT(m_Data.m_strQualifier == str_qualifier);
        ZUF_ASSERT(m_Data.m_nIndex == n_data_index);
    }
    return b_found;
}

bool UMeasDBDataPersister::LoadData(UMeasDBService* p_service, const UGUID& uControllerUID)
{
    if (p_service == nullptr)
        return false;
    UDBSession* p_session = p_service->m_pSession;
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("ControlUID", uControllerUID));
    const bool b_found = p_session->Get(&key, m_Persist);
    // Get with a key starts a query that more Get calls could continue. One row is enough here, so
    // the query is ended at once.
    p_session->Finalize();
    if (b_found)
        ZUF_ASSERT(m_Data.m_uControllerUID == uControllerUID);
    return b_found;
}

UDBRecordSet* UMeasDBDataPersister::PrepareRecordSet(UMeasDBService* p_service, std::int32_t n_item_id,
                                                     const char* sz_qualifier)
{
    // No single index is named, since RawRows adds the range of indices. A null service leads to a
    // null set, which ReadData answers with false.
    UQueryExpression condition = UMeasDBTableOps::ItemCondition(n_item_id, sz_qualifier, MeasDB_Invalid_Index);
    return RawRows(p_service, p_service == nullptr ? nullptr : p_service->m_pSession, condition);
}

UDBRecordSet* UMeasDBDataPersister::PrepareRecordSet(UMeasDBService* p_service, const UGUID& uControllerUID)
{
    // Takes the same path as the overload above, with the controller as the only key, so the rows
    // may belong to several items.
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("ControlUID", uControllerUID));
    return RawRows(p_service, p_service == nullptr ? nullptr : p_service->m_pSession, condition);
}

bool UMeasDBDataPersister::DeleteData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                                      std::int32_t n_data_index)
{
    if (p_service == nullptr)
        return false;
    // Every save deletes first: the statement is compiled once per shape.
    UMeasDBTableOps::BoundItemCondition bound;
    // The condition's shape depends on which arguments name something. Item 7 with a null
    // qualifier and index -100 covers every row of item 7, its negative final-value indices
    // included, while item 7 with a named qualifier and index 0 covers that one value.
    UMeasDBTableOps::MakeBoundItemCondition(bound, n_item_id, sz_qualifier, n_data_index);
    return UMeasDBTableOps::DeleteRows(p_service, TableName(), bound, UMeasDBTableOps::SLOT_DATA_DELETE);
}
