/*
 * Stores and finds a "FormulaInfo" row by item, qualifier and formula type. Save and Load build
 * the same condition through FormulaKey, and m_Persist carries the columns to and from m_Data, to
 * whose address it is bound. Copying therefore transfers values and row data but leaves each
 * object's binding alone.
 */
#include "UMeasDBFormulaData.h"

#include "UDBSession.h"
#include "UMeasDBService.h"
#include "UException.h"
#include "UMeasDBTableDefs.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <cstddef>

namespace
{
constexpr std::int32_t kFieldNum = 4;
using D = UMeasDBFormulaData::Data;

// All three terms must match. The qualifier must not be null: Load tests for that, and Save takes
// it from a std::string.
UQueryExpression FormulaKey(std::int32_t n_item_id, const char* sz_qualifier, std::int32_t n_formula_type)
{
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("ItemId", n_item_id));
    key.And(UQueryExpression::EqualExp("Qualifier", sz_qualifier));
    key.And(UQueryExpression::EqualExp("FormulaType", n_formula_type));
    return key;
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const UPersistFieldDef* UMeasDBFormulaData::InitPersistFieldDef()
{
    const UTableDef* p_table = UMeasDBTableDefs::FormulaInfo();
    // The offsets count from the start of Data, so the persist object must be given the address of
    // m_Data.
    static const UPersistFieldDef s_fields[kFieldNum] = {
        UPersistFieldDef(p_table, "ItemId", offsetof(D, m_nItemId), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Qualifier", offsetof(D, m_strQualifier), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "FormulaType", offsetof(D, m_nFormulaType), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "FormulaId", offsetof(D, m_strFormulaId), DB_STRING, true, true, -1, false, "main"),
    };
    return s_fields;
}
#pragma GCC diagnostic pop

UMeasDBFormulaData::UMeasDBFormulaData() : m_Persist(InitPersistFieldDef(), kFieldNum, &m_Data) {}

// The default constructor runs first and binds m_Persist to this object's own m_Data; the values
// are then copied into that bound record.
UMeasDBFormulaData::UMeasDBFormulaData(const Data& data) : UMeasDBFormulaData() { m_Data = data; }

UMeasDBFormulaData::UMeasDBFormulaData(const UMeasDBFormulaData& other) : UMeasDBFormulaData() { *this = other; }

UMeasDBFormulaData& UMeasDBFormulaData::operator=(const UMeasDBFormulaData& other)
{
    m_Data = other.m_Data;
    // Only the row data is taken over. The persist object itself is not assigned, so it goes on
    // reading and writing this object's m_Data.
    m_Persist.SetRowData(other.m_Persist.GetRowData());
    return *this;
}

UMeasDBFormulaData::~UMeasDBFormulaData() = default;

void UMeasDBFormulaData::Reset()
{
    m_Data.m_nItemId = -1;
    m_Data.m_nFormulaType = -1;
    m_Data.m_strFormulaId.clear();
}

bool UMeasDBFormulaData::Save(UMeasDBService* p_service)
{
    if (p_service == nullptr)
        return false;
    // The key is made from the record's own values: a new formula id reaches the same row, while a
    // new item id or type addresses another one.
    UQueryExpression key = FormulaKey(m_Data.m_nItemId, m_Data.m_strQualifier.c_str(), m_Data.m_nFormulaType);
    return p_service->Update(&m_Persist, &key);
}

bool UMeasDBFormulaData::Load(UMeasDBService* p_service, std::int32_t n_item_id, const char* str_qualifier,
                              std::int32_t n_formula_type)
{
    // A null qualifier is reported by the assertion, and the test below still turns it into a
    // plain false.
    ZUF_ASSERT(str_qualifier);
    if (p_service == nullptr || str_qualifier == nullptr)
        return false;
    UQueryExpression key = FormulaKey(n_item_id, str_qualifier, n_formula_type);
    const bool b_found = p_service->m_pSession->Get(&key, m_Persist);
    // Ends the query that Get started, as just its first row is wanted.
    p_service->m_pSession->Finalize();
    if (b_found)
    {
        const std::int32_t m_nItemId = m_Data.m_nItemId;
        const std::int32_t m_nFormulaType = m_Data.m_nFormulaType;
        ZUF_ASSERT(n_item_id == m_nItemId);
        ZUF_ASSERT(n_formula_type == m_nFormulaType);
    }
    return b_found;
}
