/*
 * Stores texts under an owner id and a qualifier, and finds, lists and deletes them by those two
 * columns. m_Persist is bound to m_Data, so fetched columns land in the record's strings and Save
 * writes from them. Loading, checking and clearing share OwnerCondition, in which an empty
 * qualifier means any qualifier, while Save compares both columns exactly. Multi-row reads go
 * through ReadRows, which also ends the session's statement.
 */
#include "UMeasDBAnalysis.h"

#include "UDBSession.h"
#include "UMeasDBService.h"
#include "UGUID.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDBTableOps.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <cstddef>

namespace
{
// Must equal the number of initializers in s_fields, since m_Persist is told this count.
constexpr std::int32_t kFieldNum = 3;
using D = UMeasDBAnalysis::Data;

const char* TableName() { return UMeasDBTableDefs::MeasAnalysis()->szTableFullName; }

// With item "12" and qualifier "a" both columns are compared; with an empty qualifier the
// condition covers all rows of "12". Callers that delete with it depend on this difference.
UQueryExpression OwnerCondition(const std::string& str_item_id, const std::string& str_qualifier)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("ItemId", str_item_id));
    if (!str_qualifier.empty())
        condition.And(UQueryExpression::EqualExp("Qualifier", str_qualifier));
    return condition;
}

// The returned std::string copies the characters, so nothing refers to the local buffer after the
// return.
std::string NullGuidText()
{
    char sz_text[UGUID::mStrBufSize] = {};
    UGUID(0).GetString(sz_text);
    return sz_text;
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const UPersistFieldDef* UMeasDBAnalysis::InitPersistFieldDef()
{
    const UTableDef* p_table = UMeasDBTableDefs::MeasAnalysis();
    static const UPersistFieldDef s_fields[kFieldNum] = {
        UPersistFieldDef(p_table, "ItemId", offsetof(D, m_strItemId), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Qualifier", offsetof(D, m_strQualifier), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "StrValue", offsetof(D, m_strValue), DB_STRING, true, true, -1, false, "main"),
    };
    return s_fields;
}
#pragma GCC diagnostic pop

// Data's own defaults are empty strings, so Reset is needed here to give a new record the null
// GUID's text as owner.
UMeasDBAnalysis::UMeasDBAnalysis() : m_Persist(InitPersistFieldDef(), kFieldNum, &m_Data) { Reset(); }

UMeasDBAnalysis::UMeasDBAnalysis(const std::string& str_item_id, const std::string& str_qualifier,
                                 const std::string& str_value)
    : UMeasDBAnalysis()
{
    m_Data = Data{str_item_id, str_qualifier, str_value};
}

// Since the class declares copy operations and no move, a growing vector of records also copies
// through here, and each element's m_Persist is bound to that element's m_Data.
UMeasDBAnalysis::UMeasDBAnalysis(const UMeasDBAnalysis& other) : UMeasDBAnalysis() { *this = other; }

UMeasDBAnalysis& UMeasDBAnalysis::operator=(const UMeasDBAnalysis& other)
{
    m_Data = other.m_Data;
    m_Persist.SetRowData(other.m_Persist.GetRowData());
    return *this;
}

UMeasDBAnalysis::~UMeasDBAnalysis() = default;

void UMeasDBAnalysis::Reset() { m_Data = Data{NullGuidText(), "", ""}; }

bool UMeasDBAnalysis::Save(UMeasDBService* p_service)
{
    if (p_service == nullptr)
        return false;
    // Built by hand instead of with OwnerCondition: there an empty qualifier would drop the second
    // comparison, and the update would be keyed to every row of the owner.
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("ItemId", m_Data.m_strItemId));
    key.And(UQueryExpression::EqualExp("Qualifier", m_Data.m_strQualifier));
    return p_service->Update(&m_Persist, &key);
}

bool UMeasDBAnalysis::Load(UMeasDBService* p_service, const std::string& str_item_id, const std::string& str_qualifier)
{
    if (p_service == nullptr)
        return false;
    UQueryExpression condition = OwnerCondition(str_item_id, str_qualifier);
    const bool b_found = p_service->m_pSession->Get(&condition, m_Persist);
    // Further rows may match after the one fetched, so the statement is ended here whether or not
    // a row was found.
    p_service->m_pSession->Finalize();
    return b_found;
}

// Shared by GetDataList and HasData. A null service gives an empty vector, which both callers turn
// into false or "no data".
std::vector<UMeasDBAnalysis> UMeasDBAnalysis::ReadRows(UMeasDBService* p_service, UQueryExpression& condition,
                                                       bool b_first_only)
{
    std::vector<UMeasDBAnalysis> vec_rows;
    if (p_service == nullptr)
        return vec_rows;
    UMeasDBAnalysis row;
    // The condition goes with the first Get; nullptr asks for the next row of the same query.
    for (bool b_row = p_service->m_pSession->Get(&condition, row.m_Persist); b_row;
         b_row = p_service->m_pSession->Get(nullptr, row.m_Persist))
    {
        vec_rows.push_back(row);
        if (b_first_only)
            break;
    }
    // Placed after the loop so that the early break for b_first_only ends the statement too.
    p_service->m_pSession->Finalize();
    return vec_rows;
}

bool UMeasDBAnalysis::GetDataList(UMeasDBService* p_service, const std::string& str_qualifier,
                                  std::vector<UMeasDBAnalysis>& vec_list)
{
    UQueryExpression condition;
    if (!str_qualifier.empty())
        condition.And(UQueryExpression::EqualExp("Qualifier", str_qualifier));
    // Replaces the caller's list, so earlier entries are gone even when no row matches or the
    // service is null.
    vec_list = ReadRows(p_service, condition, false);
    return !vec_list.empty();
}

// An empty qualifier deletes all rows of the owner; the two-argument overload relies on exactly
// that.
bool UMeasDBAnalysis::ClearData(UMeasDBService* p_service, const std::string& str_item_id,
                                const std::string& str_qualifier)
{
    UQueryExpression condition = OwnerCondition(str_item_id, str_qualifier);
    return UMeasDBTableOps::DeleteRows(p_service, TableName(), &condition);
}

bool UMeasDBAnalysis::ClearData(UMeasDBService* p_service, const std::string& str_item_id)
{
    return ClearData(p_service, str_item_id, std::string());
}

bool UMeasDBAnalysis::ClearAllData(UMeasDBService* p_service, const std::string& str_pattern)
{
    // An empty pattern takes its own path and passes no condition, which clears the table.
    if (str_pattern.empty())
        return UMeasDBTableOps::DeleteRows(p_service, TableName(), nullptr);
    UQueryExpression condition;
    condition.And(UQueryExpression::LikeExp("Qualifier", str_pattern.c_str(), true));
    return UMeasDBTableOps::DeleteRows(p_service, TableName(), &condition);
}

bool UMeasDBAnalysis::HasData(UMeasDBService* p_service, const std::string& str_item_id,
                              const std::string& str_qualifier)
{
    UQueryExpression condition = OwnerCondition(str_item_id, str_qualifier);
    // One row settles the question, so the read stops at the first match.
    return !ReadRows(p_service, condition, true).empty();
}

bool UMeasDBAnalysis::HasDataInDB(UMeasDBService* p_service)
{
    std::int32_t n_any = 0;
    return p_service != nullptr &&
           p_service->m_pSession->Get(&n_any, DB_INT, "SELECT EXISTS (SELECT 1 FROM MeasAnalysis)") && n_any == 1;
}
