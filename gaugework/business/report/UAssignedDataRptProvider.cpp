/*
 * Keeps an in-memory copy of the assigned rows of one template key and answers queries on it by
 * report item id. The constructor and the UpdateData overloads store their arguments and reload,
 * and each reload empties the rows and the edit marks before it reads the store. Ids are turned
 * into positions by one shared check, so rows and edit marks use the same numbering. Edits stay in
 * the copy until a caller collects them, so that has to happen before the next reload.
 */
#include "UAssignedDataRptProvider.h"

#include "UDBInterface.h"
#include "UMeasPresetInfoAccessor.h"
#include "UReportTemplate.h"
#include "UUnitConverter.h"

namespace
{
// Unit categories of velocities, whose sign a host may hide.
constexpr UnitCategoryType kVelocityCategory = 5000;
constexpr UnitCategoryType kSignedVelocityCategory = 19000;

// Without an accessor the answer is no, so signs stay visible.
bool ShowsAbsoluteVelocities()
{
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr && p_accessor->IsShowVelocityABS();
}
} // namespace

UAssignedDataRptProvider::UAssignedDataRptProvider(UDBInterface* p_store, UReportTemplate* p_template,
                                                   REPORT_SUB_MODULE n_sub_module)
    : m_pStore(p_store), m_pTemplate(p_template), m_nSubModule(n_sub_module)
{
    RefreshData();
}

UAssignedDataRptProvider::~UAssignedDataRptProvider() = default;

void UAssignedDataRptProvider::UpdateData(UReportTemplate* p_template, REPORT_SUB_MODULE n_sub_module)
{
    m_pTemplate = p_template;
    m_nSubModule = n_sub_module;
    RefreshData();
}

void UAssignedDataRptProvider::UpdateData(UDBInterface* p_store, REPORT_SUB_MODULE n_sub_module)
{
    m_pStore = p_store;
    m_nSubModule = n_sub_module;
    RefreshData();
}

// Changes both pointers before the single reload, so no rows are loaded for a new template from
// the old store.
void UAssignedDataRptProvider::UpdateData(UReportTemplate* p_template, UDBInterface* p_store,
                                          REPORT_SUB_MODULE n_sub_module)
{
    m_pTemplate = p_template;
    m_pStore = p_store;
    m_nSubModule = n_sub_module;
    RefreshData();
}

// Edit marks are positions in the record list, so both must go together. The store, template and
// sub-module stay set.
void UAssignedDataRptProvider::ClearData()
{
    m_vecRecords.clear();
    m_setEdited.clear();
}

void UAssignedDataRptProvider::RefreshData()
{
    ClearData();
    if (m_pStore == nullptr || m_pTemplate == nullptr)
        return;
    // The template must be set even for sub-module 2, although its name is not used there.
    const std::string str_key = m_nSubModule == s_nIMTSubModule ? std::string(s_szIMTTemplateKey)
                                                                 : m_pTemplate->GetName();
    m_pStore->GetAssignedData(str_key, m_vecRecords);
}

int32_t UAssignedDataRptProvider::PositionOf(int32_t n_id) const
{
    // Id -5000 gives position 0 and -4998 gives 2. The subtraction is done in 64 bits because
    // adding 5000 to a large positive id would overflow 32 bits.
    const int64_t n_position = static_cast<int64_t>(n_id) - s_nFirstId;
    if (n_position < 0 || n_position >= static_cast<int64_t>(m_vecRecords.size()))
        return -1;
    return static_cast<int32_t>(n_position);
}

bool UAssignedDataRptProvider::GetData(int32_t n_id, UMeasDBAssignData& data) const
{
    const int32_t n_position = PositionOf(n_id);
    if (n_position < 0)
        return false;
    data = m_vecRecords[static_cast<size_t>(n_position)];
    return true;
}

bool UAssignedDataRptProvider::SetData(int32_t n_id, const UMeasDBAssignData& data)
{
    const int32_t n_position = PositionOf(n_id);
    if (n_position < 0)
        return false;
    m_vecRecords[static_cast<size_t>(n_position)] = data;
    // The set holds a position once, however often its record is changed.
    RecordEditedData(n_position);
    return true;
}

void UAssignedDataRptProvider::GetEditedDataList(std::vector<UMeasDBAssignData>& vec_data) const
{
    for (int32_t n_position : m_setEdited)
    {
        if (n_position >= 0 && n_position < static_cast<int32_t>(m_vecRecords.size()))
            vec_data.push_back(m_vecRecords[static_cast<size_t>(n_position)]);
    }
}

void UAssignedDataRptProvider::GetAssignedDataList(std::vector<UMeasDBAssignData>& vec_data) const
{
    vec_data.clear();
    int32_t n_id = s_nFirstId;
    for (const UMeasDBAssignData& record : m_vecRecords)
    {
        // Works on a copy of the fields, so the stored record keeps its own report name.
        UMeasDBAssignData::Data fields = record.GetData();
        fields.m_strRptName = std::to_string(n_id++);
        vec_data.emplace_back(fields);
    }
}

bool UAssignedDataRptProvider::GetDataStrValue(int32_t n_id, std::string& str_value) const
{
    const int32_t n_position = PositionOf(n_id);
    if (n_position < 0)
        return false;
    const UMeasDBAssignData::Data& fields = m_vecRecords[static_cast<size_t>(n_position)].GetData();
    str_value = fields.m_strValue;
    // Only text with a minus sign needs the host setting and the unit lookup. For a velocity
    // "-12.5" becomes "12.5"; the stored record is unchanged.
    if (!str_value.empty() && str_value[0] == '-' && ShowsAbsoluteVelocities())
    {
        const UnitCategoryType n_category = UUnitConverter::GetUnitCatType(static_cast<UnitType>(fields.m_nUnit));
        if (n_category == kVelocityCategory || n_category == kSignedVelocityCategory)
            str_value.erase(0, 1);
    }
    return true;
}
