#include "UMeasReportData.h"

#include <algorithm>
#include <iterator>

UMeasReportData::UMeasReportData() = default;

UMeasReportData::UMeasReportData(UMeasReportData* p_parent, int32_t n_level, DataNodeType n_node_type)
    : m_nNodeType(n_node_type), m_nLevel(n_level), m_pParent(p_parent)
{
    if (p_parent != nullptr)
    {
        m_nParentId = p_parent->GetMeasId();
        p_parent->AddSubItem(this);
    }
}

UMeasReportData::UMeasReportData(const UMeasReportData& other) { CopyValues(other); }

UMeasReportData& UMeasReportData::operator=(const UMeasReportData& other)
{
    if (this == &other)
        return *this;
    // The children held so far are this node's own: forgetting them would
    // lose them.
    RemoveSubItemList();
    CopyValues(other);
    m_pParent = nullptr;
    return *this;
}

UMeasReportData::~UMeasReportData()
{
    m_pParent = nullptr;
    RemoveSubItemList();
    for (UMeasReportIndexData* p_data : m_vecIndexData)
        delete p_data;
}

void UMeasReportData::CopyValues(const UMeasReportData& other)
{
    m_nMeasId = other.m_nMeasId;
    m_nParentId = other.m_nParentId;
    m_strQualifier = other.m_strQualifier;
    m_strCaption = other.m_strCaption;
    m_nMeasItemType = other.m_nMeasItemType;
    m_nNodeType = other.m_nNodeType;
    m_nMaxSavedTimes = other.m_nMaxSavedTimes;
    m_strCurMethod = other.m_strCurMethod;
    m_strFinalValue = other.m_strFinalValue;
    m_nLevel = other.m_nLevel;
    m_bHasNotify = other.m_bHasNotify;
    m_bHasBeConverted = other.m_bHasBeConverted;
    m_nFormatType = other.m_nFormatType;
    m_mapProperties = other.m_mapProperties;
    m_vecResultList = other.m_vecResultList;
    m_vecMethodList = other.m_vecMethodList;
    m_mapIndex2MeasValue = other.m_mapIndex2MeasValue;
    m_bParticularStyle = other.m_bParticularStyle;
    m_vecFinalValues = other.m_vecFinalValues;
}

void UMeasReportData::AddProperty(const std::string& str_key, const std::string& str_value)
{
    m_mapProperties[str_key] = str_value;
}

std::string UMeasReportData::GetProperty(const std::string& str_key) const
{
    auto it = m_mapProperties.find(str_key);
    return it == m_mapProperties.end() ? std::string() : it->second;
}

UMeasReportIndexData* UMeasReportData::GetIndexData(int32_t n_index)
{
    auto it = m_mapIndex2MeasValue.find(n_index);
    return it == m_mapIndex2MeasValue.end() ? nullptr : &it->second;
}

void UMeasReportData::AddSubItem(UMeasReportData* p_child)
{
    if (p_child != nullptr)
        m_lstSubItems.push_back(p_child);
}

void UMeasReportData::PopSubItem()
{
    if (!m_lstSubItems.empty())
        m_lstSubItems.pop_back();
}

void UMeasReportData::RemoveSubItemList()
{
    // Taken out first: a child's destructor never reaches this list.
    std::list<UMeasReportData*> lst_children;
    lst_children.swap(m_lstSubItems);
    for (UMeasReportData* p_child : lst_children)
        delete p_child;
}

UMeasReportData* UMeasReportData::GetSubItem(int32_t n_index) const
{
    if (n_index < 0 || n_index >= GetCountOfSubItems())
        return nullptr;
    return *std::next(m_lstSubItems.begin(), n_index);
}

UMeasReportData* UMeasReportData::GetSubItemById(int32_t n_id) const
{
    auto it = std::find_if(m_lstSubItems.begin(), m_lstSubItems.end(),
                           [n_id](const UMeasReportData* p_child) { return p_child->GetMeasId() == n_id; });
    return it == m_lstSubItems.end() ? nullptr : *it;
}

void UMeasReportData::SetLevelUpDown(int32_t n_delta)
{
    m_nLevel += n_delta;
    for (UMeasReportData* p_child : m_lstSubItems)
        p_child->SetLevelUpDown(n_delta);
}

void UMeasReportData::InsertData(UMeasReportIndexData* p_data)
{
    if (p_data != nullptr)
        m_vecIndexData.push_back(p_data);
}

void UMeasReportData::OrganizeHistIndexToData(int32_t n_exam, const std::vector<UMeasReportIndexData*>& vec_values)
{
    if (!vec_values.empty())
        m_mapHistIndexToRptData.emplace(n_exam, vec_values);
    else if (!m_vecIndexData.empty())
        m_mapHistIndexToRptData.emplace(n_exam, m_vecIndexData);
}
