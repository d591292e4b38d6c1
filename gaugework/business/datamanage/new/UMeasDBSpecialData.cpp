/*
 * Maps one row of the special text table to an in-memory record and saves, loads and deletes such
 * rows through the service. The key is item, qualifier, measurement index and special type, and
 * types 4 and 5 are kept apart from the rest: they are independent texts, while the others travel
 * with the measured value. Save and DeleteData both build their conditions on that split, so a
 * change to it must reach both. Load asks for one exact type and so can read either group.
 */
#include "UMeasDBSpecialData.h"

#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UDBValuePair.h"
#include "UMeasDBService.h"
#include "UMeasDBRawData.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDBTableOps.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <cstddef>
#include <string>

namespace
{
constexpr std::int32_t kFieldNum = 5;
using D = UMeasDBSpecialData::Data;

// Narrows a condition to the texts that travel with a value. Save calls it directly and DeleteData
// hands it over as a callback, so both leave rows of types 4 and 5 alone.
void AndNotIndependent(UQueryExpression& condition)
{
    condition.And(UQueryExpression::NotEqualExp("SpecialType", 4));
    condition.And(UQueryExpression::NotEqualExp("SpecialType", 5));
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const UPersistFieldDef* UMeasDBSpecialData::InitPersistFieldDef()
{
    const UTableDef* p_table = UMeasDBTableDefs::SpecialData();
    // Each entry ties a column to a byte offset inside Data, so a member whose type changes needs
    // its DB type changed here too. The number of entries must stay equal to kFieldNum, which is
    // also the count given to the persister.
    static const UPersistFieldDef s_fields[kFieldNum] = {
        UPersistFieldDef(p_table, "ItemId", offsetof(D, m_nItemId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Qualifier", offsetof(D, m_strQualifier), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "MeasSequence", offsetof(D, m_nIndex), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "SpecialType", offsetof(D, m_nSpecialType), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Value", offsetof(D, m_strValue), DB_STRING, true, true, -1, false, "main"),
    };
    return s_fields;
}
#pragma GCC diagnostic pop

// The persister is given the address of this object's own m_Data, so it reads and writes whatever
// the record holds at the time of the call.
UMeasDBSpecialData::UMeasDBSpecialData() : m_Persist(InitPersistFieldDef(), kFieldNum, &m_Data)
{
    // Every row of the table is written by the same statements: compiled
    // once per connection, not at every save.
    m_Persist.SetStmtID(UMeasDBTableOps::StatementId(UMeasDBTableOps::SLOT_SPECIAL_INSERT),
                        UMeasDBTableOps::StatementId(UMeasDBTableOps::SLOT_SPECIAL_UPDATE));
}

UMeasDBSpecialData::UMeasDBSpecialData(const Data& data) : UMeasDBSpecialData() { m_Data = data; }

// Delegates to the default constructor first so that the persister is bound to the new object's
// m_Data; a memberwise copy could leave it pointing into the other record.
UMeasDBSpecialData::UMeasDBSpecialData(const UMeasDBSpecialData& other) : UMeasDBSpecialData() { *this = other; }

UMeasDBSpecialData& UMeasDBSpecialData::operator=(const UMeasDBSpecialData& other)
{
    // Values and row data are copied, but the persister itself is not assigned, which keeps its
    // binding to this object.
    m_Data = other.m_Data;
    m_Persist.SetRowData(other.m_Persist.GetRowData());
    return *this;
}

UMeasDBSpecialData::~UMeasDBSpecialData() = default;

void UMeasDBSpecialData::Reset() { m_Data = Data{}; }

bool UMeasDBSpecialData::Save(UMeasDBService* p_service)
{
    if (p_service == nullptr)
        return false;
    // The condition picks the row by value key plus type group. A stored row of type 1 matches
    // whichever travelling type is being saved, since 1 is neither 4 nor 5, whereas an independent
    // text matches its own type alone.
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("ItemId", m_Data.m_nItemId));
    key.And(UQueryExpression::EqualExp("Qualifier", m_Data.m_strQualifier));
    key.And(UQueryExpression::EqualExp("MeasSequence", m_Data.m_nIndex));
    // A text that travels with the value must never overwrite an
    // independent one of the same value, nor the other way round.
    if (IsIndependentType(m_Data.m_nSpecialType))
        key.And(UQueryExpression::EqualExp("SpecialType", m_Data.m_nSpecialType));
    else
        AndNotIndependent(key);
    return p_service->Update(&m_Persist, &key);
}

bool UMeasDBSpecialData::Load(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                              std::int32_t n_index, std::int32_t n_special_type)
{
    if (p_service == nullptr)
        return false;
    // A report asks for the texts of every value it shows: the select is
    // compiled once per connection (one with a qualifier, one without) and
    // its key bound. The first row of the same query is taken.
    const bool b_one_qualifier = UMeasDBRawData::IsQualifierValid(sz_qualifier);
    // The array order must follow the placeholders: ItemId is ?1, MeasSequence ?2, SpecialType ?3.
    // The fourth place stays empty unless a qualifier is used; then n_values goes from 3 to 4 and
    // the qualifier is bound as ?4.
    UDBValuePair a_key[4] = {UDBValuePair("ItemId", n_item_id), UDBValuePair("MeasSequence", n_index),
                             UDBValuePair("SpecialType", n_special_type), UDBValuePair()};
    std::int32_t n_values = 3;
    if (b_one_qualifier)
        a_key[n_values++] = UDBValuePair("Qualifier", sz_qualifier);
    auto make_sql = [this, b_one_qualifier] {
        std::string str_sql = m_Persist.GetSelectSQL();
        str_sql += " WHERE ItemId=?1 AND MeasSequence=?2 AND SpecialType=?3";
        if (b_one_qualifier)
            str_sql += " AND Qualifier=?4";
        return str_sql;
    };
    bool b_found = false;
    // The two SQL shapes need separate slots, because a statement kept under one slot could not
    // serve both texts.
    UMeasDBTableOps::ReadRows(p_service, make_sql, a_key, n_values,
                              b_one_qualifier ? UMeasDBTableOps::SLOT_SPECIAL_LOAD_QUALIFIER
                                              : UMeasDBTableOps::SLOT_SPECIAL_LOAD,
                              [&](UDBRecordSet& set) {
                                  // Later rows are skipped so they cannot overwrite the first one.
                                  // Without a qualifier several rows may match, and the query sets
                                  // no order among them.
                                  if (b_found)
                                      return;
                                  m_Persist.Load(&set, UDBSession::m_bToUTF8);
                                  b_found = true;
                              });
    // False covers a null service, no matching row and a read that delivered nothing; the record
    // then keeps its former values, so reset it beforehand if stale text would matter.
    return b_found;
}

bool UMeasDBSpecialData::DeleteData(UMeasDBService* p_service, std::int32_t n_item_id, const char* sz_qualifier,
                                    std::int32_t n_index)
{
    // Every save of a value deletes first: the statement is compiled once
    // per shape.
    UMeasDBTableOps::BoundItemCondition bound;
    UMeasDBTableOps::MakeBoundItemCondition(bound, n_item_id, sz_qualifier, n_index);
    return UMeasDBTableOps::DeleteRows(p_service, UMeasDBTableDefs::SpecialData()->szTableFullName, bound,
                                       UMeasDBTableOps::SLOT_SPECIAL_DELETE, AndNotIndependent);
}
