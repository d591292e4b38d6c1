/*
 * Moves rows of one report table between the database and m_Data, using a field table that ties
 * each column to a byte offset inside Data. The constructor binds m_Persist to m_Data, so an
 * update takes its values from there and a fetch leaves the row there. Save replaces the row at
 * the record's six-column sample key, while the list and clear functions build conditions from
 * their arguments. A list read starts with a Get that carries the condition, goes on with Get
 * calls that pass nullptr, and ends with Finalize.
 */
#include "UElasSpecialRptData.h"

#include "UDBSession.h"
#include "UMeasDBService.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDBTableOps.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <cstddef>

namespace
{
// Sizes s_fields and is also the count given to m_Persist, so adding a column means changing this
// number and the initializers together.
constexpr std::int32_t kFieldNum = 11;
using D = UElasSpecialRptData::Data;

const char* TableName() { return UMeasDBTableDefs::ElasSpecialRptData()->szTableFullName; }

// A negative number leaves the column open, while 0 is a real value: -1 for "DataNo" adds nothing,
// 0 adds DataNo = 0.
void AndIfSet(UQueryExpression& condition, const char* sz_column, std::int32_t n_value)
{
    if (n_value >= 0)
        condition.And(UQueryExpression::EqualExp(sz_column, n_value));
}
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
const UPersistFieldDef* UElasSpecialRptData::InitPersistFieldDef()
{
    const UTableDef* p_table = UMeasDBTableDefs::ElasSpecialRptData();
    // Built on the first call and reused afterwards. Offsets count from the start of Data, so
    // those of Item's members include Item's own position.
    static const UPersistFieldDef s_fields[kFieldNum] = {
        UPersistFieldDef(p_table, "Id", offsetof(D, Item.Id), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Category", offsetof(D, Item.Category), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "ModeType", offsetof(D, Item.ModeType), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Lesion", offsetof(D, Item.Lesion), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Metric", offsetof(D, Item.Metric), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "DataNo", offsetof(D, Item.DataNo), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Value", offsetof(D, Item.Value), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "Unit", offsetof(D, Item.Unit), DB_INT, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "IsValid", offsetof(D, Item.IsValid), DB_BOOL, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "SourceUID", offsetof(D, SourceUID), DB_GUID, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "UserDefine", offsetof(D, UserDefine), DB_STRING, true, true, -1, false, "main"),
    };
    return s_fields;
}
#pragma GCC diagnostic pop

UElasSpecialRptData::UElasSpecialRptData() : m_Persist(InitPersistFieldDef(), kFieldNum, &m_Data) {}

UElasSpecialRptData::UElasSpecialRptData(const Data& data) : UElasSpecialRptData() { m_Data = data; }

// Delegating first binds the copy's m_Persist to its own m_Data; the assignment then brings over
// the values and the row data.
UElasSpecialRptData::UElasSpecialRptData(const UElasSpecialRptData& other) : UElasSpecialRptData() { *this = other; }

UElasSpecialRptData& UElasSpecialRptData::operator=(const UElasSpecialRptData& other)
{
    m_Data = other.m_Data;
    m_Persist.SetRowData(other.m_Persist.GetRowData());
    return *this;
}

UElasSpecialRptData::~UElasSpecialRptData() = default;

// Puts the key numbers back to -1 and the unit to 13000; m_Persist and its row data are left
// alone.
void UElasSpecialRptData::Reset() { m_Data = Data{}; }

// A field still at -1 is compared as -1, not skipped. Value, Unit, IsValid, SourceUID and
// UserDefine stay out of the key, so a changed result for the same sample replaces the old one.
UQueryExpression UElasSpecialRptData::SampleKey() const
{
    const UElasSpcMeasItemData& item = m_Data.Item;
    UQueryExpression key;
    key.And(UQueryExpression::EqualExp("Category", item.Category));
    key.And(UQueryExpression::EqualExp("Id", item.Id));
    key.And(UQueryExpression::EqualExp("ModeType", item.ModeType));
    key.And(UQueryExpression::EqualExp("Lesion", item.Lesion));
    key.And(UQueryExpression::EqualExp("Metric", item.Metric));
    key.And(UQueryExpression::EqualExp("DataNo", item.DataNo));
    return key;
}

bool UElasSpecialRptData::Save(UMeasDBService* p_service)
{
    if (p_service == nullptr)
        return false;
    // Earlier duplicates of the sample go first, so one row remains.
    UQueryExpression key = SampleKey();
    UMeasDBTableOps::DeleteRows(p_service, TableName(), &key);
    // The update gets a newly built key rather than the expression already handed to the delete.
    UQueryExpression upsert_key = SampleKey();
    return p_service->Update(&m_Persist, &upsert_key);
}

// A data number may be left open, but the other arguments are plain equalities: lesion -1 lists
// rows stored with -1, whereas ClearData takes it as every lesion.
bool UElasSpecialRptData::GetDatalistById(UMeasDBService* p_service, std::int32_t n_category, std::int32_t n_id,
                                          std::int32_t n_data_no, std::int32_t n_mode_type, std::int32_t n_lesion,
                                          std::int32_t n_metric, std::vector<UElasSpcMeasItemData>& vec_list)
{
    // Emptied before the null check, so a false result leaves no samples from an earlier call.
    vec_list.clear();
    if (p_service == nullptr)
        return false;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("Category", n_category));
    condition.And(UQueryExpression::EqualExp("Id", n_id));
    condition.And(UQueryExpression::EqualExp("ModeType", n_mode_type));
    condition.And(UQueryExpression::EqualExp("Lesion", n_lesion));
    condition.And(UQueryExpression::EqualExp("Metric", n_metric));
    AndIfSet(condition, "DataNo", n_data_no);
    // One row is the buffer for the whole loop: each fetch overwrites m_Data, so Item is copied
    // out before the next Get.
    UElasSpecialRptData row;
    for (bool b_row = p_service->m_pSession->Get(&condition, row.m_Persist); b_row;
         b_row = p_service->m_pSession->Get(nullptr, row.m_Persist))
        vec_list.push_back(row.m_Data.Item);
    p_service->m_pSession->Finalize();
    return !vec_list.empty();
}

// Category 2, mode 1 and -1 for the rest deletes that pair's samples for every owner, lesion,
// metric and data number.
bool UElasSpecialRptData::ClearData(UMeasDBService* p_service, std::int32_t n_category, std::int32_t n_id,
                                    std::int32_t n_data_no, std::int32_t n_mode_type, std::int32_t n_lesion,
                                    std::int32_t n_metric)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("Category", n_category));
    condition.And(UQueryExpression::EqualExp("ModeType", n_mode_type));
    AndIfSet(condition, "Id", n_id);
    AndIfSet(condition, "DataNo", n_data_no);
    AndIfSet(condition, "Lesion", n_lesion);
    AndIfSet(condition, "Metric", n_metric);
    return UMeasDBTableOps::DeleteRows(p_service, TableName(), &condition);
}

bool UElasSpecialRptData::HasDataInDB(UMeasDBService* p_service)
{
    std::int32_t n_any = 0;
    // EXISTS gives 1 or 0, so a row must be read and hold 1; a null service or failed read gives
    // false.
    return p_service != nullptr &&
           p_service->m_pSession->Get(&n_any, DB_INT, "SELECT EXISTS (SELECT 1 FROM ElasSpecialRptData)") && n_any == 1;
}
