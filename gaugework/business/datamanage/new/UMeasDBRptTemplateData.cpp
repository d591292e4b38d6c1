/*
 * Keeps the pictures and diagnosis texts of report templates as rows keyed by template name, type
 * and position. Each object pairs a plain data struct with a persist object bound to it, so a read
 * through the session lands in the struct and a save takes its values from there. The static
 * functions build a condition, run it through ReadRows or a delete, and hand out plain values.
 * What counts as "every template" differs between them: some accept "*", one accepts an empty
 * name, and the clearing function accepts neither.
 */
#include "UMeasDBRptTemplateData.h"

#include "UDBSession.h"
#include "UMeasDBService.h"
#include "UException.h"
#include "UMeasDBTableDefs.h"
#include "UMeasDBTableOps.h"
#include "UPersistFieldDef.h"
#include "UQueryExpression.h"
#include "UTableDef.h"

#include <cstddef>
#include <cstring>

namespace
{
constexpr std::int32_t kFieldNum = 4;
constexpr std::int32_t kUltraPicture = 1;
constexpr std::int32_t kDiagnosis = 2;
constexpr std::int32_t kAnatomyPicture = 3;

// A null name leaves the Name part out, so the condition matches the type in every template. An
// empty name is not null and is compared like any other, which is why callers decide first what
// their wildcard is and then pass null.
UQueryExpression TypeCondition(std::int32_t n_type, const char* sz_name)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("PictureType", n_type));
    if (sz_name != nullptr)
        condition.And(UQueryExpression::EqualExp("Name", sz_name));
    return condition;
}

bool IsEveryTemplate(const char* sz_name) { return sz_name == nullptr || std::strcmp(sz_name, "*") == 0; }
} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// Ties each column to a member of RptTemplateData by its byte offset. A new column needs its entry
// here, its member in the struct and a higher kFieldNum together. The array is static, so all
// objects share it; what differs per object is the data address given in the constructor.
const UPersistFieldDef* UMeasDBRptTemplateData::InitPersistFieldDef()
{
    const UTableDef* p_table = UMeasDBTableDefs::RptTemplateData();
    static const UPersistFieldDef s_fields[kFieldNum] = {
        UPersistFieldDef(p_table, "Name", offsetof(RptTemplateData, Name), DB_STRING, true, true, -1, false, "main"),
        UPersistFieldDef(p_table, "PictureType", offsetof(RptTemplateData, PictureType), DB_INT, true, true, -1, false,
                         "main"),
        UPersistFieldDef(p_table, "PictureName", offsetof(RptTemplateData, PictureName), DB_STRING, true, true, -1,
                         false, "main"),
        UPersistFieldDef(p_table, "DisplayOrder", offsetof(RptTemplateData, DisplayOrder), DB_INT, true, true, -1,
                         false, "main"),
    };
    return s_fields;
}
#pragma GCC diagnostic pop

// The persist object gets the address of this object's m_Data. The other constructors delegate
// here so that they have the same binding before values are filled in.
UMeasDBRptTemplateData::UMeasDBRptTemplateData() : m_Persist(InitPersistFieldDef(), kFieldNum, &m_Data) {}

UMeasDBRptTemplateData::UMeasDBRptTemplateData(const RptTemplateData& data) : UMeasDBRptTemplateData()
{
    m_Data = data;
}

UMeasDBRptTemplateData::UMeasDBRptTemplateData(const UMeasDBRptTemplateData& other) : UMeasDBRptTemplateData()
{
    *this = other;
}

UMeasDBRptTemplateData& UMeasDBRptTemplateData::operator=(const UMeasDBRptTemplateData& other)
{
    m_Data = other.m_Data;
    // The persist object itself is not assigned, only its row data, so it stays bound to this
    // object's m_Data and not to that of the source.
    m_Persist.SetRowData(other.m_Persist.GetRowData());
    return *this;
}

UMeasDBRptTemplateData::~UMeasDBRptTemplateData() = default;

void UMeasDBRptTemplateData::Reset() { m_Data = RptTemplateData{}; }

bool UMeasDBRptTemplateData::Save(UMeasDBService* p_service)
{
    if (p_service == nullptr)
        return false;
    // The picture name is not part of the key: saving "b" at position 0 where "a" is stored
    // addresses the same row and does not ask for a second one.
    UQueryExpression key = TypeCondition(m_Data.PictureType, m_Data.Name.c_str());
    key.And(UQueryExpression::EqualExp("DisplayOrder", m_Data.DisplayOrder));
    return p_service->Update(&m_Persist, &key);
}

bool UMeasDBRptTemplateData::Load(UMeasDBService* p_service, const char* sz_name, std::int32_t n_type,
                                  std::int32_t n_order)
{
    if (p_service == nullptr || sz_name == nullptr)
        return false;
    UQueryExpression key = TypeCondition(n_type, sz_name);
    key.And(UQueryExpression::EqualExp("DisplayOrder", n_order));
    const bool b_found = p_service->m_pSession->Get(&key, m_Persist);
    // The read is ended whether or not a row was found, so the session is free for the next
    // statement.
    p_service->m_pSession->Finalize();
    return b_found;
}

// Get with the condition starts the read, and Get with null steps to the next row of the same
// read. Each step refills the one row object, so its data is copied out before going on. Existence
// checks pass b_first_only to stop after one row.
std::vector<RptTemplateData> UMeasDBRptTemplateData::ReadRows(UMeasDBService* p_service, UQueryExpression& condition,
                                                              bool b_first_only)
{
    std::vector<RptTemplateData> vec_rows;
    if (p_service == nullptr)
        return vec_rows;
    UMeasDBRptTemplateData row;
    for (bool b_row = p_service->m_pSession->Get(&condition, row.m_Persist); b_row;
         b_row = p_service->m_pSession->Get(nullptr, row.m_Persist))
    {
        vec_rows.push_back(row.m_Data);
        if (b_first_only)
            break;
    }
    // Also reached when the loop is left after the first row, where the read would otherwise stay
    // open.
    p_service->m_pSession->Finalize();
    return vec_rows;
}

bool UMeasDBRptTemplateData::GetRptImageData(UMeasDBService* p_service, std::vector<std::string>& vec_names,
                                             const char* rpt_template_name, std::int32_t n_type)
{
    ZUF_ASSERT(rpt_template_name);
    vec_names.clear();
    UQueryExpression condition = TypeCondition(n_type, IsEveryTemplate(rpt_template_name) ? nullptr : rpt_template_name);
    for (const RptTemplateData& row : ReadRows(p_service, condition, false))
        vec_names.push_back(row.PictureName);
    return !vec_names.empty();
}

bool UMeasDBRptTemplateData::SaveRptImageData(UMeasDBService* p_service, const std::vector<std::string>& vec_names,
                                              const char* rpt_template_name, std::int32_t n_type)
{
    ZUF_ASSERT(rpt_template_name);
    if (p_service == nullptr || rpt_template_name == nullptr)
        return false;
    // The old rows go first because the new list may be shorter. With five pictures stored and
    // three given, positions 3 and 4 would otherwise survive. An empty list therefore still clears
    // the template, although the result is then false.
    ClearRptTemplateData(p_service, rpt_template_name, n_type);
    if (vec_names.empty())
        return false;
    for (std::size_t n = 0; n < vec_names.size(); ++n)
    {
        // The list position becomes DisplayOrder, counted from 0, which gives each picture its own
        // key even when a name occurs twice in the list.
        UMeasDBRptTemplateData row(
            RptTemplateData{rpt_template_name, n_type, vec_names[n], static_cast<std::int32_t>(n)});
        // The first row that fails ends the save. Rows written before it stay unless the caller
        // has a transaction to roll back.
        if (!row.Save(p_service))
            return false;
    }
    return true;
}

bool UMeasDBRptTemplateData::GetRptDiagnoseData(UMeasDBService* p_service, std::vector<std::string>& vec_texts,
                                                const char* rpt_template_name, std::int32_t n_type)
{
    ZUF_ASSERT(rpt_template_name);
    vec_texts.clear();
    // The wildcard here is an empty or null name. "*" is compared as a template name, unlike in
    // GetRptImageData.
    const bool b_every = rpt_template_name == nullptr || rpt_template_name[0] == '\0';
    UQueryExpression condition = TypeCondition(n_type, b_every ? nullptr : rpt_template_name);
    for (const RptTemplateData& row : ReadRows(p_service, condition, false))
        vec_texts.push_back(row.PictureName);
    return !vec_texts.empty();
}

bool UMeasDBRptTemplateData::GetAllRptImageData(UMeasDBService* p_service, std::vector<RptTemplateData>& vec_rows,
                                                std::int32_t n_type)
{
    UQueryExpression condition = TypeCondition(n_type, nullptr);
    vec_rows = ReadRows(p_service, condition, false);
    return !vec_rows.empty();
}

bool UMeasDBRptTemplateData::ClearRptTemplateData(UMeasDBService* p_service, const char* rpt_template_name,
                                                  std::int32_t n_type)
{
    ZUF_ASSERT(rpt_template_name);
    // A null name must stop here, since TypeCondition would drop the name and the delete would
    // then reach every template of this type. "*" is no wildcard in this function.
    if (rpt_template_name == nullptr)
        return false;
    UQueryExpression condition = TypeCondition(n_type, rpt_template_name);
    return UMeasDBTableOps::DeleteRows(p_service, UMeasDBTableDefs::RptTemplateData()->szTableFullName, &condition);
}

bool UMeasDBRptTemplateData::HasUltraPicOrDiagnoseData(UMeasDBService* p_service)
{
    UQueryExpression condition;
    // Two types are joined with Or, so one row of either is enough; no template name narrows the
    // search.
    condition.And(UQueryExpression::EqualExp("PictureType", kUltraPicture));
    condition.Or(UQueryExpression::EqualExp("PictureType", kDiagnosis));
    return !ReadRows(p_service, condition, true).empty();
}

bool UMeasDBRptTemplateData::HasAnatomyPicData(UMeasDBService* p_service, const char* rpt_template_name)
{
    UQueryExpression condition =
        TypeCondition(kAnatomyPicture, IsEveryTemplate(rpt_template_name) ? nullptr : rpt_template_name);
    return !ReadRows(p_service, condition, true).empty();
}
