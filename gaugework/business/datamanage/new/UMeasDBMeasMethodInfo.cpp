/*
 * Keeps the chosen mean method in "MeasMethodInfo", one row per item and qualifier. Saving goes
 * through m_Persist, which is bound to m_Data, whereas Load runs its own bound query and fills
 * m_Data by column position. Delete needs no object and works from the key alone.
 */
#include "UMeasDBMeasMethodInfo.h"

#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBValuePair.h"
#include "UMeasDBService.h"
#include "UException.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDBTableOps.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"
#include "USTableSelectSQLMaker.h"
#include "UUnivTableStatement.h"

#include <cstddef>
#include <vector>

namespace
{
constexpr std::int32_t kFieldNum = 3;
using D = UMeasDBMeasMethodInfo::Data;

// Shared by SaveMeasMethod and Delete, so both address a row by the same two terms. Load builds an
// equal condition with bound values.
UQueryExpression ItemAndQualifier(std::int32_t n_item_id, const char* sz_qualifier)
{
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("ItemId", n_item_id));
    key.And(UQueryExpression::EqualExp("Qualifier", sz_qualifier));
    return key;
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const UPersistFieldDef* UMeasDBMeasMethodInfo::InitPersistFieldDef()
{
    // The offsets are relative to Data, and the entries must number kFieldNum, the count also
    // given to the persist object.
    static const UPersistFieldDef s_fields[kFieldNum] = {
        UPersistFieldDef(UMeasDBTableDefs::MeasMethodInfo(), "ItemId", offsetof(D, m_nItemId), DB_INT, true, true,
                         -1, false, "main"),
        UPersistFieldDef(UMeasDBTableDefs::MeasMethodInfo(), "Qualifier", offsetof(D, m_strQualifier), DB_STRING,
                         true, true, -1, false, "main"),
        UPersistFieldDef(UMeasDBTableDefs::MeasMethodInfo(), "MeasMethod", offsetof(D, m_nMeasMethod), DB_INT,
                         true, true, -1, false, "main"),
    };
    return s_fields;
}
#pragma GCC diagnostic pop

UMeasDBMeasMethodInfo::UMeasDBMeasMethodInfo() : m_Persist(InitPersistFieldDef(), kFieldNum, &m_Data) {}

// Delegating first binds m_Persist to this object's m_Data, so the three values set here are what
// a later save writes.
UMeasDBMeasMethodInfo::UMeasDBMeasMethodInfo(std::int32_t n_item_id, const std::string& str_qualifier,
                                             std::int32_t n_method)
    : UMeasDBMeasMethodInfo()
{
    m_Data.m_nItemId = n_item_id;
    m_Data.m_strQualifier = str_qualifier;
    m_Data.m_nMeasMethod = n_method;
}

UMeasDBMeasMethodInfo::UMeasDBMeasMethodInfo(const UMeasDBMeasMethodInfo& other) : UMeasDBMeasMethodInfo()
{
    *this = other;
}

UMeasDBMeasMethodInfo& UMeasDBMeasMethodInfo::operator=(const UMeasDBMeasMethodInfo& other)
{
    m_Data = other.m_Data;
    // Takes over the row data alone; assigning the whole persist object could replace its binding
    // to this m_Data.
    m_Persist.SetRowData(other.m_Persist.GetRowData());
    return *this;
}

UMeasDBMeasMethodInfo::~UMeasDBMeasMethodInfo() = default;

// Assigns in place, so m_Persist stays bound to the same address. Item, qualifier and method all
// return to their invalid marks.
void UMeasDBMeasMethodInfo::Reset() { m_Data = Data{}; }

bool UMeasDBMeasMethodInfo::SaveMeasMethod(UMeasDBService* p_service)
{
    const std::int32_t m_nItemId = m_Data.m_nItemId;
    const std::string& m_strQualifier = m_Data.m_strQualifier;
    // Both checks come before the null test, so an incomplete record is reported even when there
    // is no service.
    ZUF_ASSERT(m_nItemId != MeasDB_Invalid_ItemId);
    ZUF_ASSERT(m_strQualifier != MeasDB_Invalid_Qualifier);
    if (p_service == nullptr)
        return false;
    // The key columns of a found row already hold these values, so rewriting
    // the row changes its method alone.
    UQueryExpression key = ItemAndQualifier(m_nItemId, m_strQualifier.c_str());
    return p_service->Update(&m_Persist, &key);
}

bool UMeasDBMeasMethodInfo::Load(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier)
{
    if (p_service == nullptr || sz_qualifier == nullptr)
        return false;
    // Every final value asks for its item's method: the query is compiled
    // once per connection and its values are bound.
    static std::int32_t s_nLoadStmt = -1;
    UQueryExpression key;
    std::vector<UDBValuePair> vec_values;
    // Each call adds a term to the key and its value to vec_values, so terms and values stay in
    // the same order. The statement text thus stays the same for every item, which lets it be
    // reused.
    UUnivTableStatement::AndBound(key, vec_values, "ItemId", "=", UDBValuePair("", n_item_id));
    UUnivTableStatement::AndBound(key, vec_values, "Qualifier", "=", UDBValuePair("", sz_qualifier));
    USTableSelectSQLMaker maker(UMeasDBTableDefs::MeasMethodInfo()->szTableFullName);
    // The column order fixes the positions read below: 0 is ItemId, 1 is Qualifier and 2 is
    // MeasMethod.
    const char* sz_sql = maker.MakeSelectFieldSQL("ItemId, Qualifier, MeasMethod", &key, nullptr, nullptr, nullptr,
                                                  false);
    // The static id is passed by address so that the compiled statement can be found again at the
    // next call; it starts at -1, before there is one.
    UUnivTableStatement statement(p_service->m_pSession, sz_sql, &s_nLoadStmt);
    bool b_found = false;
    statement.ForEachRow(vec_values, [this, &b_found](UDBRecordSet* p_set) {
        // A column without a value falls back to the invalid mark or an empty text. When no row
        // matches, this callback does not run and the record keeps its former values.
        m_Data.m_nItemId = p_set->ReadInt(0, MeasDB_Invalid_ItemId);
        m_Data.m_strQualifier = p_set->ReadString(1, "");
        m_Data.m_nMeasMethod = p_set->ReadInt(2, MeasDB_Invalid_Index);
        b_found = true;
        // False ends the walk after the first row.
        return false;
    });
    return b_found;
}

bool UMeasDBMeasMethodInfo::Delete(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier)
{
    // Refusing here matters because an "undefined" qualifier means every qualifier in
    // UMeasDBDataPersister::DeleteData; this function removes the rows of one named qualifier or
    // none.
    if (!UMeasDBRawData::IsQualifierValid(sz_qualifier))
        return false;
    UQueryExpression key = ItemAndQualifier(n_item_id, sz_qualifier);
    return UMeasDBTableOps::DeleteRows(p_service, UMeasDBTableDefs::MeasMethodInfo()->szTableFullName, &key);
}
